// The walk that rests the pointer: it rests on a control, changes what lies around it, lets the program
// settle and checks that what lies under the pointer is still what it was, where it was, at both window
// sizes: a banner's "×" double-clicked, a project's task ticked, the dashboard's editing begun and ended,
// the console's tabs beside the sidebar, the sheets whose choices add rows, each of their check boxes
// and pickers found in the sheet itself, the hits of the sheets' contact field, an open "Projekt" list
// whose projects change, rows that come and go above the pointer in the settings' panes, and a row's
// open menu there while another client adds a row. The sign-in screen's part is in SignInWalkTest.cpp.
#include "SheetWalk.h"

#include "Database.h"
#include "Support/EventTurns.h"
#include "Shell/ChromeViews/BannerStrip.h"
#include "UI/ViewPlace.h"
#include "Shell/DetailColumn.h"
#include "Shell/Sidebar/SectionList.h"
#include "Shell/Sidebar/SidebarView.h"
#include "Sheets/EditSheets/ContactSearchField.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Appointments.h"
#include "KeldoraAPI/Operations/Categories.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Products.h"
#include "KeldoraAPI/Operations/Stages.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraAPI/Operations/Tasks.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QMenu>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QSettings>
#include <QSplitter>
#include <QToolButton>

#include <functional>
#include <optional>

using namespace Keldora;
using namespace KeldoraTest::Walk;

namespace {

QRect placeOf(const QWidget &widget)
{
    return QRect(widget.mapToGlobal(QPoint()), widget.size());
}

// The widget at `point` of the desktop: in the uppermost shown window there (a menu, then a dialog, then
// the main window), the deepest child. The test platform's screen is smaller than the window, so its own
// lookup finds nothing past the screen's edge.
QWidget *widgetAt(QPoint point)
{
    QWidget *top = nullptr;
    int rank = -1;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (!window->isVisible() || !window->frameGeometry().contains(point))
            continue;
        const int windowRank = window == QApplication::activePopupWidget() ? 3
            : qobject_cast<QDialog *>(window)                              ? 2
                                                                           : 1;
        if (windowRank > rank) {
            top = window;
            rank = windowRank;
        }
    }
    if (!top)
        return nullptr;
    QWidget *child = top->childAt(top->mapFromGlobal(point));
    return child ? child : top;
}

// What a control is, also where its row was built anew meanwhile: its class, its row's name and the
// texts that row shows.
QString whatItIs(const QWidget *control)
{
    if (!control)
        return QStringLiteral("nothing");
    QString what = QString::fromLatin1(control->metaObject()->className());
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        what += u'|' + button->text() + u'|' + button->accessibleName();
    const QWidget *row = control;
    // A scroll area's own parts name no row.
    while (row && (row->objectName().isEmpty() || row->objectName().startsWith(u"qt_")) && !row->isWindow())
        row = row->parentWidget();
    if (row && !row->isWindow()) {
        what += u'|' + row->objectName();
        // A tooltip that the resting pointer brought up is a window of its own, not a text of the row.
        for (const QLabel *label : row->findChildren<QLabel *>()) {
            if (!label->isWindow())
                what += u'|' + label->text();
        }
    }
    return what;
}

// Where the pointer rests: on what, at which point of the screen, and where that lay.
struct Rest {
    QPoint at;
    QString what;
    QRect place;
};

// Moves the pointer onto `at` of `widget`, through the widget's own window: the test platform's
// pointer, moved to a point of the desktop, enters the first window there, whichever lies on top, and
// only when it moved since.
void movePointer(QWidget &widget, QPoint at)
{
    QWidget *window = widget.window();
    QTest::mouseMove(window->windowHandle(), widget.mapTo(window, at));
}

Rest restOn(QWidget &control)
{
    movePointer(control, control.rect().center());
    const QPoint at = control.mapToGlobal(control.rect().center());
    QWidget *under = widgetAt(at);
    return {at, whatItIs(under), under ? placeOf(*under) : QRect()};
}

// What lies under the resting pointer is what lay there, in the same place.
void expectStill(const Rest &rest, const std::string &after)
{
    const QWidget *under = widgetAt(rest.at);
    EXPECT_EQ(whatItIs(under), rest.what) << after << ": something else came under the pointer";
    EXPECT_EQ(under ? placeOf(*under) : QRect(), rest.place) << after << ": what lies under the pointer moved";
}

class PointerRestWalk : public SheetWalk, public testing::WithParamInterface<QSize> {
protected:
    explicit PointerRestWalk(const QString &account = KeldoraTest::StandInServer::demoAdmin)
        : SheetWalk(account)
    {
    }

    void SetUp() override
    {
        SheetWalk::SetUp();
        view.resize(GetParam());
        QCoreApplication::processEvents();
    }

    // Looks at every scrolled view (`scrolledViews`) where the records of `Arrivals` show, each with
    // the place's root and the place's name.
    void inEveryScrolledView(
        qint64 project,
        const std::function<void(QWidget &root, const QPointer<QAbstractScrollArea> &, const std::string &)> &look);
    // The pointer onto the sidebar, out of every view of a section.
    void pointerToTheSidebar();
    // After a change while the pointer rested in `area` of `root`: nothing under the pointer moved;
    // once the pointer left for the sidebar, the area keeps no room taken for it.
    void expectHeldThrough(const struct Resting &resting, const QPointer<QAbstractScrollArea> &area, QWidget &root,
                           const std::string &name);

    // A sheet opened at a place by its controls, used one after the other, and closed again when the
    // test is done with it; null when none came.
    class OpenedSheet {
    public:
        OpenedSheet(PointerRestWalk &walk, const Opener &opener)
        {
            QWidget *root = walk.go(opener.place);
            if (!root)
                return;
            const QList<QDialog *> before = shownDialogs();
            for (const QString &control : opener.controls) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return trigger(*root, control); }, 10'000)) << control.toStdString();
                walk.settle();
            }
            EXPECT_TRUE(QTest::qWaitFor([&] { return (m_sheet = shownSince(before)) != nullptr; }, 5'000));
            walk.settle();
        }
        ~OpenedSheet()
        {
            if (m_sheet)
                m_sheet->reject();
            QCoreApplication::processEvents();
        }
        Q_DISABLE_COPY_MOVE(OpenedSheet)

        QDialog *get() const { return m_sheet; }

    private:
        QPointer<QDialog> m_sheet;
    };
};

// The first shown "×" of a banner over the section's screen, once the banners have come.
QToolButton *bannerClose(DetailColumn &column)
{
    QToolButton *close = nullptr;
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            for (BannerStrip *strip : column.findChildren<BannerStrip *>()) {
                for (QWidget *row : strip->rows()) {
                    auto *button = row->findChild<QToolButton *>(QStringLiteral("close"));
                    if (button && button->isVisible())
                        close = button;
                }
            }
            return close != nullptr;
        },
        10'000))
        << "no banner to close";
    return close;
}

// A double click on a banner's "×": the first click closes it, and the second lands where the pointer
// rests, on the room the banner left, not on what lay below it ("Neue Aufgabe", "Neuer Kontakt", the
// invoices' "Neu"); once the pointer leaves, the room goes.
TEST_P(PointerRestWalk, ABannersCloseDoubleClickedReachesNothingThatMovedThere)
{
    KeldoraServer::Database database(model.server().databasePath());
    for (const SidebarItem section : {SidebarItem::tasks, SidebarItem::contacts, SidebarItem::invoices}) {
        SCOPED_TRACE(int(section));
        database.exec("DELETE FROM banner_dismissals");
        go({section});
        model->reloadEverything();
        settle();
        QToolButton *close = bannerClose(*view.detail());
        ASSERT_NE(close, nullptr);
        QWidget &screen = *view.detail()->rootScreen();
        const QRect screenPlace = placeOf(screen);
        const QList<QDialog *> before = shownDialogs();
        // A menu the second click opens runs a loop of its own: it is closed from there.
        bool menuOpened = false;
        const NewWindowWatch menus([](QObject *shown) { return qobject_cast<QMenu *>(shown) != nullptr; },
                                   [&menuOpened] {
                                       menuOpened = true;
                                       if (QWidget *menu = QApplication::activePopupWidget())
                                           menu->close();
                                   });
        const Rest rest = restOn(*close);

        QTest::mouseClick(close, Qt::LeftButton, {}, close->mapFromGlobal(rest.at));
        settle();
        QWidget *under = widgetAt(rest.at);
        ASSERT_NE(under, nullptr);
        // The second click of the double click.
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(rest.at));
        settle();
        EXPECT_EQ(shownSince(before), nullptr) << "the second click opened a sheet";
        EXPECT_FALSE(menuOpened) << "the second click opened a menu";
        EXPECT_EQ(placeOf(screen), screenPlace) << "the screen moved under the resting pointer";

        movePointer(screen, screen.rect().center());
        EXPECT_TRUE(QTest::qWaitFor([&] { return placeOf(screen) != screenPlace; }, 5'000))
            << "the banner's room stayed after the pointer left it";
        if (QDialog *opened = shownSince(before))
            opened->reject();
    }
}

// A ticked task of a project stays where it is: the next one does not slide under the pointer.
TEST_P(PointerRestWalk, ATickedTaskStaysWhereItIs)
{
    const qint64 project = firstProjectAndContact().first;
    ASSERT_GT(project, 0);
    for (const QString &title : {QStringLiteral("Zuerst abgehakt"), QStringLiteral("Danach offen")}) {
        KeldoraTest::await(
            model->api().tasksCreate(Operations::TasksCreate::Input::Body{{.title = title, .projectId = project}}))
            .ok();
    }
    QWidget *root = go({SidebarItem::projects, Route::project(project)});
    ASSERT_TRUE(trigger(*root, QStringLiteral("Aufgaben")));
    settle();
    QCheckBox *box = nullptr;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QCheckBox *candidate : root->findChildren<QCheckBox *>()) {
                if (candidate->isVisible() && whatItIs(candidate).contains(u"Zuerst abgehakt"))
                    box = candidate;
            }
            return box != nullptr;
        },
        10'000));
    const Rest rest = restOn(*box);
    QTest::mouseClick(box, Qt::LeftButton, {}, box->mapFromGlobal(rest.at));
    settle();
    const auto *ticked = qobject_cast<const QCheckBox *>(widgetAt(rest.at));
    ASSERT_NE(ticked, nullptr) << "no check box under the pointer";
    EXPECT_TRUE(ticked->isChecked()) << "the tick did not come";
    expectStill(rest, "the tick");
}

// "Übersicht anpassen" and its "Fertig" leave the dashboard's switcher beside them where it was.
TEST_P(PointerRestWalk, TheDashboardsEditingLeavesItsSwitcherWhereItWas)
{
    QWidget *root = go({SidebarItem::dashboard});
    QToolButton *switcher = nullptr;
    bool editable = false;
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            for (QToolButton *button : root->findChildren<QToolButton *>()) {
                if (!button->isVisible())
                    continue;
                if (button->toolTip() == u"Übersicht wechseln oder verwalten")
                    switcher = button;
                editable = editable || button->text() == u"Übersicht anpassen";
            }
            return switcher != nullptr && editable;
        },
        10'000));
    for (const QString &face : {QStringLiteral("Übersicht anpassen"), QStringLiteral("Fertig")}) {
        const Rest rest = restOn(*switcher);
        ASSERT_TRUE(trigger(*root, face)) << face.toStdString();
        settle();
        expectStill(rest, face.toStdString());
    }
}

// The console's tabs leave the sidebar as wide as it was, and store no width: only a drag does.
class PointerRestWalkOfThePlatform : public PointerRestWalk {
protected:
    PointerRestWalkOfThePlatform()
        : PointerRestWalk(QStringLiteral("plattform@keldora.local"))
    {
    }
};

TEST_P(PointerRestWalkOfThePlatform, TheConsolesTabsLeaveTheSidebarAsItWas)
{
    QSettings().remove(QStringLiteral("sidebar.expandedWidth"));
    go({SidebarItem::dashboard});
    QWidget &sidebar = *view.sidebar();
    ASSERT_TRUE(QTest::qWaitFor([&] { return sidebar.width() == 288; }, 5'000)) << sidebar.width();
    QWidget *root = go({SidebarItem::admin});
    const Rest rest = restOn(sidebar);
    for (const QString &tab : {QStringLiteral("Workspaces"), QStringLiteral("Löschanträge"), QStringLiteral("Hinweise"),
                               QStringLiteral("Workspaces")}) {
        SCOPED_TRACE(tab.toStdString());
        ASSERT_TRUE(trigger(*root, tab));
        settle();
        EXPECT_EQ(sidebar.width(), 288);
        expectStill(rest, "the tab");
        EXPECT_FALSE(QSettings().contains(QStringLiteral("sidebar.expandedWidth")))
            << "stored " << QSettings().value(QStringLiteral("sidebar.expandedWidth")).toString().toStdString();
    }
}

// The sheets whose choices or replies add rows: each of their check boxes and pickers is found in the
// sheet and each of its choices made with the pointer resting on every other control, and nothing
// moves; nor does the sheet grow past the screen.
class ChoicesInASheet {
public:
    explicit ChoicesInASheet(QWidget &sheet, std::function<void()> settle)
        : m_sheet(&sheet)
        , m_settle(std::move(settle))
    {
    }

    void make()
    {
        for (QCheckBox *box : shown<QCheckBox>()) {
            const QString name = QStringLiteral("„") + box->text() + QStringLiteral("“");
            look(name + QStringLiteral(" an/aus"), [box] { box->click(); });
            look(name + QStringLiteral(" zurück"), [box] { box->click(); });
        }
        for (QComboBox *picker : shown<QComboBox>()) {
            const int was = picker->currentIndex();
            for (int index = 0; index < picker->count(); ++index) {
                if (index != was)
                    look(picker->itemText(index), [picker, index] { picker->setCurrentIndex(index); });
            }
            look(QStringLiteral("zurück"), [picker, was] { picker->setCurrentIndex(was); });
        }
    }

    // Makes one choice by `make` and checks that no control shown before it moved, nor the sheet grew
    // past the screen.
    void look(const QString &choice, const std::function<void()> &make)
    {
        if (!m_sheet)
            return;
        const std::string name = m_sheet->metaObject()->className() + std::string(": ") + choice.toStdString();
        const QHash<QWidget *, QRect> before = places();
        make();
        m_settle();
        if (!m_sheet)
            return;
        const QHash<QWidget *, QRect> after = places();
        for (auto control = before.begin(); control != before.end(); ++control) {
            if (after.contains(control.key())) {
                EXPECT_EQ(after.value(control.key()), control.value())
                    << name << ": " << whatItIs(control.key()).toStdString() << " moved";
            }
        }
        const QRect screen = m_sheet->screen()->availableGeometry();
        EXPECT_LE(m_sheet->frameGeometry().height(), screen.height())
            << name << ": the sheet grew past the screen, " << m_sheet->frameGeometry().height() << " of "
            << screen.height();
    }

private:
    template <class Control>
    QList<QPointer<Control>> shown() const
    {
        QList<QPointer<Control>> controls;
        for (Control *control : m_sheet->findChildren<Control *>()) {
            if (control->isVisible() && control->isEnabled())
                controls.append(control);
        }
        return controls;
    }

    // Every control shown, with where it lies.
    QHash<QWidget *, QRect> places() const
    {
        QHash<QWidget *, QRect> shownPlaces;
        for (QWidget *control : m_sheet->findChildren<QWidget *>()) {
            if (control->isVisible() && control->focusPolicy() != Qt::NoFocus)
                shownPlaces.insert(control, placeOf(*control));
        }
        return shownPlaces;
    }

    QPointer<QWidget> m_sheet;
    std::function<void()> m_settle;
};

TEST_P(PointerRestWalk, TheChoicesOfASheetMoveNoField)
{
    const qint64 project = firstProjectAndContact().first;
    ASSERT_GT(project, 0);
    const Opener openers[] = {
        {QStringLiteral("Projekt bearbeiten"),
         {SidebarItem::projects, Route::project(project)},
         {QStringLiteral("Projekt bearbeiten")}},
        {QStringLiteral("Neue Aufgabe"), {SidebarItem::tasks}, {QStringLiteral("Neue Aufgabe")}},
        {QStringLiteral("Neue E-Mail"), {SidebarItem::inbox}, {QStringLiteral("Neue E-Mail")}},
        {QStringLiteral("Neue Leistung"), {.pane = SettingsPane::services}, {QStringLiteral("Leistung anlegen …")}},
    };
    for (const Opener &opener : openers) {
        SCOPED_TRACE(opener.name.toStdString());
        const OpenedSheet opened(*this, opener);
        QPointer<QDialog> sheet = opened.get();
        ASSERT_TRUE(sheet);
        ChoicesInASheet(*sheet, [this] { settle(); }).make();
    }
}

// The "Projekt" list of a new task, open while the projects it follows change (another client added
// one): it stays open, and its highlight stays on the project the pointer rested on.
TEST_P(PointerRestWalk, AnOpenProjectListStaysOnItsProject)
{
    const qint64 contact = firstProjectAndContact().second;
    ASSERT_GT(contact, 0);
    const OpenedSheet opened(
        *this, Opener{QStringLiteral("Neue Aufgabe"), {SidebarItem::tasks}, {QStringLiteral("Neue Aufgabe")}});
    QPointer<QDialog> sheet = opened.get();
    ASSERT_TRUE(sheet);
    QComboBox *picker = nullptr;
    for (QComboBox *candidate : sheet->findChildren<QComboBox *>()) {
        if (candidate->isVisible() && candidate->itemText(0) == u"— keins —")
            picker = candidate;
    }
    ASSERT_NE(picker, nullptr) << "no \"Projekt\" picker";
    ASSERT_GE(picker->count(), 3);
    picker->showPopup();
    QAbstractItemView *list = picker->view();
    ASSERT_TRUE(QTest::qWaitFor([&] { return list->isVisible(); }, 5'000));
    const QModelIndex onto = list->model()->index(2, picker->modelColumn());
    QTest::mouseMove(list->viewport(), list->visualRect(onto).center());
    list->setCurrentIndex(onto);
    const QVariant rested = onto.data(Qt::UserRole);
    const int offered = picker->count();

    KeldoraTest::await(model->api().projectsCreate(Operations::ProjectsCreate::Input::Body{
                           {.contactId = contact, .title = QStringLiteral("Aaa Anfrage von nebenan")}}))
        .ok();
    model->reloadEverything();
    settle();
    ASSERT_TRUE(QTest::qWaitFor([&] { return picker->count() > offered; }, 10'000)) << "the list did not follow";
    EXPECT_TRUE(list->isVisible()) << "the list closed";
    EXPECT_EQ(list->currentIndex().data(Qt::UserRole), rested) << "the highlight left the project it was on";
    picker->hidePopup();
}

// The first control a person can reach that lies below `field` in its sheet.
QWidget *firstControlBelow(QWidget &field)
{
    QWidget *below = nullptr;
    const int bottom = placeOf(field).bottom();
    for (QWidget *control : field.window()->findChildren<QWidget *>()) {
        if (!control->isVisible() || control->focusPolicy() == Qt::NoFocus || field.isAncestorOf(control)
            || placeOf(*control).top() <= bottom)
            continue;
        if (!below || placeOf(*control).top() < placeOf(*below).top())
            below = control;
    }
    return below;
}

// The contact field of "Neues Projekt" and "Person hinzufügen": its hits, the text that no contact has,
// a hit chosen and the note that the chosen contact went elsewhere come with the pointer resting on the
// control below it ("Titel", the sheet's buttons), and neither that control nor any other moves or is
// covered.
TEST_P(PointerRestWalk, TheContactFieldsHitsMoveNoField)
{
    const qint64 project = firstProjectAndContact().first;
    ASSERT_GT(project, 0);
    const Opener openers[] = {
        {QStringLiteral("Neues Projekt"), {SidebarItem::projects}, {QStringLiteral("Neues Projekt")}},
        {QStringLiteral("Person hinzufügen"),
         {SidebarItem::projects, Route::project(project)},
         {QStringLiteral("Details"), QStringLiteral("Person hinzufügen …")}},
    };
    for (const Opener &opener : openers) {
        SCOPED_TRACE(opener.name.toStdString());
        const OpenedSheet opened(*this, opener);
        QPointer<QDialog> sheet = opened.get();
        ASSERT_TRUE(sheet);
        auto *field = sheet->findChild<ContactSearchField *>();
        ASSERT_NE(field, nullptr);
        // A contact that another client deletes once it is chosen.
        KeldoraTest::await(model->api().contactsCreate(
                               Operations::ContactsCreate::Input::Body{{.name = QStringLiteral("Zzz Nebenan")}}))
            .ok();
        qint64 other = 0;
        auto listing = model->api().contactsList(
            Operations::ContactsList::Input::Body{{.q = QStringLiteral("Zzz Nebenan"), .limit = 1}});
        const auto found = KeldoraTest::await(std::move(listing));
        for (const auto &contact : found.ok().body.json().result.items)
            other = contact.id;
        ASSERT_GT(other, 0);
        QWidget *below = firstControlBelow(*field);
        ASSERT_NE(below, nullptr) << "nothing below the contact field";
        const Rest rest = restOn(*below);
        QLineEdit *query = field->queryField();
        // Types `text` over what the field holds and waits until `shown` holds.
        const auto typing = [query](const QString &text, std::function<bool()> shown) {
            return [query, text, shown] {
                QTest::keyClick(query, Qt::Key_A, Qt::ControlModifier);
                QTest::keyClicks(query, text);
                EXPECT_TRUE(QTest::qWaitFor(shown, 10'000)) << text.toStdString();
            };
        };
        const auto hitsShown = [field] { return !field->hitButtons().isEmpty(); };
        ChoicesInASheet choices(*sheet, [this] { settle(); });
        const std::pair<QString, std::function<void()>> steps[] = {
            {QStringLiteral("Treffer zu „Anna“"), typing(QStringLiteral("Anna"), hitsShown)},
            {QStringLiteral("kein Kontakt passt"),
             typing(QStringLiteral("anxqzw"), [field] { return field->noMatchNote()->isVisible(); })},
            {QStringLiteral("ein Zeichen"),
             typing(QStringLiteral("A"), [field] { return field->hitButtons().isEmpty(); })},
            {QStringLiteral("Treffer noch einmal"), typing(QStringLiteral("Anna"), hitsShown)},
            {QStringLiteral("Treffer gewählt"),
             [&] {
                 if (!field->hitButtons().isEmpty())
                     field->hitButtons().first()->click();
                 EXPECT_TRUE(field->selection().has_value()) << "no hit to choose";
             }},
            {QStringLiteral("„Ändern“"), [&] { field->changeButton()->click(); }},
            {QStringLiteral("ein Kontakt von nebenan gewählt"),
             [&] {
                 typing(QStringLiteral("Zzz Nebenan"), hitsShown)();
                 if (!field->hitButtons().isEmpty())
                     field->hitButtons().first()->click();
                 EXPECT_TRUE(field->selection().has_value()) << "no hit to choose";
             }},
            {QStringLiteral("der gewählte Kontakt anderswo gelöscht"),
             [&] {
                 KeldoraTest::await(model->api().contactsDelete(Operations::ContactsDelete::Input::Body{{.id = other}}))
                     .ok();
                 model->reloadEverything();
                 EXPECT_TRUE(QTest::qWaitFor([&] { return field->goneNote()->isVisible(); }, 10'000));
             }},
        };
        for (const auto &[step, make] : steps) {
            choices.look(step, make);
            expectStill(rest, opener.name.toStdString() + ": " + step.toStdString());
        }
    }
}

// The contact hits under "An" in "Neue E-Mail" come and go with the pointer resting on "Betreff", which
// neither moves nor is covered.
TEST_P(PointerRestWalk, TheComposersHitsMoveNoField)
{
    const OpenedSheet opened(
        *this, Opener{QStringLiteral("Neue E-Mail"), {SidebarItem::inbox}, {QStringLiteral("Neue E-Mail")}});
    QPointer<QDialog> sheet = opened.get();
    ASSERT_TRUE(sheet);
    QLineEdit *search = nullptr;
    for (QLineEdit *field : sheet->findChildren<QLineEdit *>()) {
        if (field->isVisible() && field->accessibleName() == u"An")
            search = field;
    }
    ASSERT_NE(search, nullptr) << "no \"An\"";
    QWidget *below = firstControlBelow(*search);
    ASSERT_NE(below, nullptr) << "nothing below \"An\"";
    const Rest rest = restOn(*below);
    const auto hitsShown = [&sheet] {
        const QList<QPushButton *> buttons = sheet->findChildren<QPushButton *>();
        return std::count_if(buttons.cbegin(), buttons.cend(), [](const QPushButton *button) {
            return button->isVisible() && button->text().contains(u'@');
        });
    };
    const std::pair<QString, bool> steps[] = {{QStringLiteral("Anna"), true}, {QString(), false}};
    for (const auto &[text, shown] : steps) {
        QTest::keyClick(search, Qt::Key_A, Qt::ControlModifier);
        if (text.isEmpty())
            QTest::keyClick(search, Qt::Key_Backspace);
        else
            QTest::keyClicks(search, text);
        EXPECT_TRUE(QTest::qWaitFor([&] { return (hitsShown() > 0) == shown; }, 10'000)) << text.toStdString();
        settle();
        expectStill(rest, "„" + text.toStdString() + "“ typed");
    }
}

// "Zeitfenster hinzufügen" of the availability sheet, clicked twice where the pointer rests: the new
// window's row does not move it, and the second click adds a second window rather than landing in
// the first one's field.
TEST_P(PointerRestWalk, AddingATimeWindowMovesNotTheButton)
{
    const OpenedSheet opened(*this,
                             Opener{QStringLiteral("Standard-Verfügbarkeit"),
                                    {.pane = SettingsPane::booking},
                                    {QStringLiteral("Standard-Verfügbarkeit bearbeiten …")}});
    QPointer<QDialog> sheet = opened.get();
    ASSERT_TRUE(sheet);
    QAbstractButton *add = nullptr;
    for (QAbstractButton *button : sheet->findChildren<QAbstractButton *>()) {
        if (!add && button->isVisible() && button->text() == u"Zeitfenster hinzufügen")
            add = button;
    }
    ASSERT_NE(add, nullptr) << "no \"Zeitfenster hinzufügen\"";
    const auto windows = [&sheet] {
        const QList<QAbstractButton *> buttons = sheet->findChildren<QAbstractButton *>();
        return std::count_if(buttons.cbegin(), buttons.cend(), [](const QAbstractButton *button) {
            return button->isVisible() && named(*button, QStringLiteral("Zeitfenster entfernen"));
        });
    };
    const Rest rest = restOn(*add);
    for (const char *click : {"the first click", "the second click"}) {
        const auto before = windows();
        QWidget *under = widgetAt(rest.at);
        ASSERT_NE(under, nullptr);
        QTest::mouseClick(under, Qt::LeftButton, {}, under->mapFromGlobal(rest.at));
        settle();
        EXPECT_EQ(windows(), before + 1) << click << " added no window";
        expectStill(rest, click);
    }
}

// Rows that come above the resting pointer in a settings pane, and one that goes: a field that
// "Anlegen" created, a product another client added to the catalogue and then deleted. What lies under
// the pointer stays where it was, and so does every control below it.
TEST_P(PointerRestWalk, RowsThatComeAndGoAboveThePointerInAPaneMoveNothing)
{
    struct Case {
        const char *name;
        SettingsPane pane;
        QString restingOn;
        std::function<void(QWidget &window)> add;
    };
    const Case cases[] = {
        {"ein Feld angelegt", SettingsPane::fields, QStringLiteral("Anlegen"),
         [](QWidget &window) {
             QLineEdit *label = nullptr;
             for (QLineEdit *field : window.findChildren<QLineEdit *>()) {
                 if (!label && field->isVisible())
                     label = field;
             }
             ASSERT_NE(label, nullptr);
             QTest::keyClicks(label, QStringLiteral("Aaa Feld"));
             ASSERT_TRUE(trigger(window, QStringLiteral("Anlegen")));
         }},
        {"ein Produkt von nebenan", SettingsPane::services, QStringLiteral("Produkt anlegen …"),
         [this](QWidget &) {
             KeldoraTest::await(model->api().productsSave(Operations::ProductsSave::Input::Body{
                                    {.name = QStringLiteral("Aaa Produkt von nebenan"), .unitPriceCents = 1990}}))
                 .ok();
             model->reloadEverything();
         }},
        {"ein Produkt von nebenan gelöscht", SettingsPane::services, QStringLiteral("Produkt anlegen …"),
         [this](QWidget &) {
             qint64 added = 0;
             for (const auto &product : overview().products) {
                 if (product.name == u"Aaa Produkt von nebenan")
                     added = product.id;
             }
             ASSERT_GT(added, 0);
             KeldoraTest::await(model->api().productsDelete(Operations::ProductsDelete::Input::Body{{.id = added}}))
                 .ok();
             model->reloadEverything();
         }},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        QWidget *window = go({.pane = row.pane});
        ASSERT_NE(window, nullptr);
        // The settings window within the screen, narrower and lower than the main window.
        window->resize(GetParam() - QSize(200, 100));
        settle();
        QAbstractButton *resting = nullptr;
        for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
            if (button->isVisible() && named(*button, row.restingOn))
                resting = button;
        }
        ASSERT_NE(resting, nullptr) << row.restingOn.toStdString();
        // The pointer comes from the window's list of panes, as a person's does.
        auto *panes = window->findChild<QListWidget *>();
        ASSERT_NE(panes, nullptr);
        movePointer(*panes, panes->rect().center());
        const Rest rest = restOn(*resting);
        // The controls from the one under the pointer down: what lies above the row that came may
        // scroll away, nothing from the pointer down moves.
        const auto below = [&] {
            QHash<QWidget *, QRect> places;
            for (QWidget *control : window->findChildren<QWidget *>()) {
                if (control->isVisible() && control->focusPolicy() != Qt::NoFocus
                    && placeOf(*control).top() >= rest.place.top())
                    places.insert(control, placeOf(*control));
            }
            return places;
        };
        const QHash<QWidget *, QRect> before = below();
        row.add(*window);
        settle();
        // Until what the reply changed is laid out, and what holds the pointer's control has done so.
        EXPECT_TRUE(KeldoraTest::layoutsHoldStill(*window));
        expectStill(rest, row.name);
        const QHash<QWidget *, QRect> after = below();
        for (auto control = before.begin(); control != before.end(); ++control) {
            if (after.contains(control.key())) {
                EXPECT_EQ(after.value(control.key()), control.value())
                    << row.name << ": " << whatItIs(control.key()).toStdString() << " moved";
            }
        }
        // Once the pointer left the pane, the pane is as high as its content again.
        QScrollArea *area = nullptr;
        for (QWidget *outer = resting; outer && !area; outer = outer->parentWidget())
            area = qobject_cast<QScrollArea *>(outer);
        ASSERT_NE(area, nullptr);
        movePointer(*panes, panes->rect().center());
        settle();
        const QWidget &content = *area->widget();
        const int natural =
            content.hasHeightForWidth() ? content.heightForWidth(content.width()) : content.sizeHint().height();
        EXPECT_EQ(content.height(), std::max(area->viewport()->height(), natural))
            << row.name << ": the room stayed after the pointer left";
        model->setShown(AppModel::Overlay::settings, false);
        QCoreApplication::processEvents();
    }
}

// The menu of a catalogue's last row in the settings, open while another client adds a row and moves
// it above the open one, so that the open row's index changes: the reload keeps the menu open, as its
// window holds it, the row under the pointer is the same, and the menu's "Nach oben" moves its own row.
TEST_P(PointerRestWalk, AnOpenRowMenuOutlastsRowsAnotherClientAddedAbove)
{
    KeldoraServer::Database database(model.server().databasePath());
    // The id of the row labelled `label` in `table`.
    const auto idOf = [&database](const char *table, const QString &label) {
        auto query =
            database.prepare(table == std::string_view("stages") ? "SELECT id FROM stages WHERE label = ?"
                                                                 : "SELECT id FROM categories WHERE label = ?");
        query.bind(1, label);
        return query.step() ? query.integer(0) : qint64(0);
    };
    struct Case {
        const char *name;
        SettingsPane pane;
        QString added;
        std::function<void()> add;
        std::function<void()> moveUp;
    };
    const QString category = QStringLiteral("Zzz Kategorie von nebenan");
    const QString stage = QStringLiteral("Zzz Phase von nebenan");
    const Case cases[] = {
        {"Kategorien", SettingsPane::categories, category,
         [this, category] {
             KeldoraTest::await(model->api().categoriesCreate(Operations::CategoriesCreate::Input::Body{
                                    {.label = category, .color = QStringLiteral("#336699")}}))
                 .ok();
         },
         [this, idOf, category] {
             KeldoraTest::await(model->api().categoriesMove(Operations::CategoriesMove::Input::Body{
                                    {.id = idOf("categories", category), .direction = -1}}))
                 .ok();
         }},
        {"Pipeline", SettingsPane::pipeline, stage,
         [this, stage] {
             using Body = Operations::StagesCreate::Input::Body;
             KeldoraTest::await(model->api().stagesCreate(Body{{.label = stage,
                                                                .color = QStringLiteral("#336699"),
                                                                .kind = Body::JsonPayload::KindPayload::offen}}))
                 .ok();
         },
         [this, idOf, stage] {
             KeldoraTest::await(model->api().stagesMove(Operations::StagesMove::Input::Body{
                                    {.id = idOf("stages", stage), .direction = -1}}))
                 .ok();
         }},
    };
    for (const Case &row : cases) {
        SCOPED_TRACE(row.name);
        QWidget *window = go({.pane = row.pane});
        ASSERT_NE(window, nullptr);
        const auto menuButton = [window](const QString &name) {
            QToolButton *found = nullptr;
            for (QToolButton *button : window->findChildren<QToolButton *>()) {
                if (button->isVisible() && button->accessibleName().startsWith(u"Aktionen für ")
                    && (name.isEmpty() ? !found || placeOf(*button).top() > placeOf(*found).top()
                                       : button->accessibleName() == name))
                    found = button;
            }
            return found;
        };
        QToolButton *last = menuButton({});
        ASSERT_NE(last, nullptr) << "no row with a menu";
        const QString open = last->accessibleName();
        const Rest rest = restOn(*last);
        bool looked = false;
        const NewWindowWatch watch([](QObject *shown) { return qobject_cast<QMenu *>(shown) != nullptr; },
                                   [&] {
                                       looked = true;
                                       QPointer<QMenu> menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
                                       ASSERT_TRUE(menu) << "no menu opened";
                                       const qsizetype entries = menu->actions().size();
                                       row.add();
                                       row.moveUp();
                                       model->reloadEverything();
                                       settle();
                                       EXPECT_TRUE(menu && menu->isVisible()) << "the reload closed the menu";
                                       EXPECT_EQ(menu ? menu->actions().size() : 0, entries);
                                       expectStill(rest, std::string(row.name) + ", the menu open");
                                       QAction *up = nullptr;
                                       for (QAction *entry : menu ? menu->actions() : QList<QAction *>()) {
                                           if (entry->text() == u"Nach oben")
                                               up = entry;
                                       }
                                       EXPECT_NE(up, nullptr) << "no \"Nach oben\"";
                                       if (up)
                                           up->trigger();
                                       if (menu)
                                           menu->close();
                                   });
        last->showMenu();
        settle();
        EXPECT_TRUE(looked) << "no menu showed";
        model->reloadEverything();
        settle();
        QToolButton *moved = menuButton(open);
        QToolButton *added = menuButton(QStringLiteral("Aktionen für ") + row.added);
        ASSERT_TRUE(moved && added);
        EXPECT_LT(placeOf(*moved).top(), placeOf(*added).top()) << "\"Nach oben\" moved another row";
        model->setShown(AppModel::Overlay::settings, false);
        QCoreApplication::processEvents();
    }
}

// What the pointer rests on in a scrolled view: a row's record and where that row lies, or the control
// of a page and where it lies.
struct Resting {
    QVariant record;
    Rest rest;
};

// The scrolled views of `root` that a person can rest the pointer on, by what they are: every item view
// whose rows name their records, and every page of a scroll area, shown and with something in it.
QList<QAbstractScrollArea *> scrolledViews(QWidget &root)
{
    QList<QAbstractScrollArea *> views;
    for (QAbstractScrollArea *area : root.findChildren<QAbstractScrollArea *>()) {
        if (!area->isVisible() || area->viewport()->height() < 60)
            continue;
        if (auto *list = qobject_cast<QAbstractItemView *>(area)) {
            if (UI::rowAnchorRole(*list) && list->model() && list->model()->rowCount() >= 2)
                views.append(area);
        } else if (auto *page = qobject_cast<QScrollArea *>(area); page && page->widget()) {
            views.append(area);
        }
    }
    return views;
}

QString nameOf(const QAbstractScrollArea &area)
{
    QString name = QString::fromLatin1(area.metaObject()->className());
    for (const QWidget *outer = area.parentWidget(); outer && !outer->isWindow(); outer = outer->parentWidget()) {
        if (!outer->objectName().isEmpty() && !outer->objectName().startsWith(u"qt_"))
            return name + QStringLiteral(" in ") + outer->objectName();
        if (!QByteArray(outer->metaObject()->className()).startsWith('Q'))
            return name + QStringLiteral(" in ") + QString::fromLatin1(outer->metaObject()->className());
    }
    return name;
}

// Rests the pointer in `area` a third down its viewport: on the row there, or on the page's control
// nearest that height that lies whole in the viewport, and not in a scroll area of its own.
std::optional<Resting> restIn(QAbstractScrollArea &area)
{
    QWidget &viewport = *area.viewport();
    const int height = viewport.height() / 3;
    if (auto *list = qobject_cast<QAbstractItemView *>(&area)) {
        const QModelIndex row = list->indexAt(QPoint(viewport.width() / 4, height));
        if (!row.isValid())
            return std::nullopt;
        const QPoint at = list->visualRect(row).center();
        if (widgetAt(viewport.mapToGlobal(at)) != &viewport)
            return std::nullopt; // out of the window's sight, in a board scrolled sideways
        movePointer(viewport, at);
        return Resting{row.data(*UI::rowAnchorRole(*list)),
                       {viewport.mapToGlobal(at), whatItIs(&viewport),
                        QRect(viewport.mapToGlobal(list->visualRect(row).topLeft()), list->visualRect(row).size())}};
    }
    QWidget *chosen = nullptr;
    const QRect shown(viewport.mapToGlobal(QPoint()), viewport.size());
    for (QWidget *control : static_cast<QScrollArea &>(area).widget()->findChildren<QWidget *>()) {
        const QAbstractScrollArea *own = nullptr;
        for (QWidget *outer = control->parentWidget(); outer && outer != &area && !own; outer = outer->parentWidget())
            own = qobject_cast<QAbstractScrollArea *>(outer);
        if (own || !control->isVisible() || control->focusPolicy() == Qt::NoFocus || !shown.contains(placeOf(*control))
            || qobject_cast<QAbstractScrollArea *>(control))
            continue;
        const auto distance = [&](const QWidget &each) {
            return std::abs(placeOf(each).center().y() - shown.top() - height);
        };
        if (!chosen || distance(*control) < distance(*chosen))
            chosen = control;
    }
    if (!chosen || widgetAt(placeOf(*chosen).center()) != chosen)
        return std::nullopt;
    return Resting{{}, restOn(*chosen)};
}

// Whether the pointer rests on what it rested on: the row of the same record, where it lay, or the
// same control in the same place, also where the view was built anew meanwhile.
void expectStillThere(const Resting &resting, const std::string &after)
{
    QWidget *under = widgetAt(resting.rest.at);
    auto *list = under ? qobject_cast<QAbstractItemView *>(under->parentWidget()) : nullptr;
    if (!resting.record.isValid() || !list || under != list->viewport() || !UI::rowAnchorRole(*list)) {
        expectStill(resting.rest, after);
        return;
    }
    const QModelIndex row = list->indexAt(list->viewport()->mapFromGlobal(resting.rest.at));
    EXPECT_EQ(row.data(*UI::rowAnchorRole(*list)), resting.record) << after << ": a click would act on another record";
    EXPECT_EQ(QRect(list->viewport()->mapToGlobal(list->visualRect(row).topLeft()), list->visualRect(row).size()),
              resting.rest.place)
        << after << ": the row under the pointer moved";
}

// A view that takes no room beyond its content: a page as high as its content (or its viewport), a
// list that scrolls no further than its first and its last row.
void expectNoRoomTaken(QAbstractScrollArea &area, const std::string &after)
{
    if (auto *page = qobject_cast<QScrollArea *>(&area)) {
        const QWidget &content = *page->widget();
        const int natural =
            content.hasHeightForWidth() ? content.heightForWidth(content.width()) : content.sizeHint().height();
        EXPECT_EQ(content.height(), std::max(page->viewport()->height(), natural))
            << after << ": the room stayed after the pointer left";
        return;
    }
    auto &list = static_cast<QAbstractItemView &>(area);
    QScrollBar &bar = *list.verticalScrollBar();
    if (!list.model() || list.model()->rowCount() == 0)
        return;
    const int was = bar.value();
    // A list's spacing lies around its rows, above the first and below the last too.
    const auto *spaced = qobject_cast<const QListView *>(&list);
    const int spacing = spaced ? spaced->spacing() : 0;
    bar.setValue(bar.minimum());
    EXPECT_LE(list.visualRect(list.model()->index(0, 0)).top(), spacing)
        << after << ": blank room above the first row after the pointer left";
    if (bar.maximum() > 0) {
        bar.setValue(bar.maximum());
        const QModelIndex last = list.model()->index(list.model()->rowCount() - 1, 0);
        EXPECT_GE(list.visualRect(last).bottom() + 1 + 2 * spacing, list.viewport()->height())
            << after << ": blank room below the last row after the pointer left";
    }
    bar.setValue(was);
}

// Records another client adds while the pointer rests: a task due before every other, a project and a
// contact named before every other, and an appointment today, each new on every call; and deletes
// again.
class Arrivals {
public:
    // The tasks come in `project`, or with 0 each in the project that comes with it, so that their
    // going changes no other row.
    Arrivals(AppModel &model, QString database, qint64 project, qint64 contact)
        : m_model(model)
        , m_database(std::move(database))
        , m_project(project)
        , m_contact(contact)
    {
    }

    void arrive()
    {
        const QString name = QStringLiteral("Aaa von nebenan %1").arg(++m_count, 3, 10, QLatin1Char('0'));
        const QDateTime now = QDateTime::currentDateTimeUtc();
        m_added.project = KeldoraTest::await(m_model.api().projectsCreate(Operations::ProjectsCreate::Input::Body{
                                                 {.contactId = m_contact, .title = name}}))
                              .ok()
                              .body.json()
                              .result.id;
        KeldoraTest::await(
            m_model.api().tasksCreate(Operations::TasksCreate::Input::Body{
                {.title = name,
                 .dueAt = QDateTime(QDate(2001, 1, 1), QTime(8, 0), Qt::UTC).addSecs(-m_count).toString(Qt::ISODate),
                 .projectId = m_project != 0 ? m_project : m_added.project}}))
            .ok();
        m_added.contact =
            KeldoraTest::await(m_model.api().contactsCreate(Operations::ContactsCreate::Input::Body{{.name = name}}))
                .ok()
                .body.json()
                .result.id;
        KeldoraTest::await(m_model.api().appointmentsCreate(Operations::AppointmentsCreate::Input::Body{
                               {.title = name,
                                .startsAt = now.addSecs(-3600 - m_count).toString(Qt::ISODate),
                                .endsAt = now.addSecs(-1800).toString(Qt::ISODate)}}))
            .ok();
        // The task and the appointment come without their ids: the stand-in's store names them.
        KeldoraServer::Database database(m_database);
        const auto named = [&](const char *select) {
            auto statement = database.prepare(select);
            statement.bind(1, name);
            return statement.step() ? statement.integer(0) : 0;
        };
        m_added.task = named("SELECT id FROM tasks WHERE title = ?");
        m_added.appointment = named("SELECT id FROM appointments WHERE title = ?");
        m_model.reloadEverything();
    }

    // Whether `record` is one the last `arrive` added (by its id, of whichever kind).
    bool added(const QVariant &record) const
    {
        const QList<qint64> ids{m_added.task, m_added.project, m_added.contact, m_added.appointment};
        return record.isValid() && ids.contains(record.toLongLong());
    }

    // The records the last `arrive` added go again.
    void depart()
    {
        KeldoraTest::await(m_model.api().tasksDelete(Operations::TasksDelete::Input::Body{{.id = m_added.task}})).ok();
        KeldoraTest::await(
            m_model.api().projectsDelete(Operations::ProjectsDelete::Input::Body{{.id = m_added.project}}))
            .ok();
        KeldoraTest::await(
            m_model.api().contactsDelete(Operations::ContactsDelete::Input::Body{{.id = m_added.contact}}))
            .ok();
        KeldoraTest::await(
            m_model.api().appointmentsDelete(Operations::AppointmentsDelete::Input::Body{{.id = m_added.appointment}}))
            .ok();
        m_model.reloadEverything();
    }

private:
    AppModel &m_model;
    QString m_database;
    qint64 m_project;
    qint64 m_contact;
    int m_count = 0;
    struct {
        qint64 task = 0;
        qint64 project = 0;
        qint64 contact = 0;
        qint64 appointment = 0;
    } m_added;
};

// Where the records of `Arrivals` show: every section and a project's tasks.
struct Where {
    std::string name;
    Place place;
    QString tab;
};

QList<Where> placesOfArrivals(qint64 project)
{
    QList<Where> places;
    for (const SidebarItem section : allSidebarItems) {
        if (section != SidebarItem::admin)
            places.append({title(section).toStdString(), {section}, {}});
    }
    places.append({"Projekt: Aufgaben", {SidebarItem::projects, Route::project(project)}, QStringLiteral("Aufgaben")});
    return places;
}

// The scrolled views of `root`, followed while a reload may build them anew.
QList<QPointer<QAbstractScrollArea>> followedViews(QWidget &root)
{
    QList<QPointer<QAbstractScrollArea>> found;
    for (QAbstractScrollArea *area : scrolledViews(root))
        found.append(area);
    return found;
}

void PointerRestWalk::inEveryScrolledView(
    qint64 project,
    const std::function<void(QWidget &root, const QPointer<QAbstractScrollArea> &, const std::string &)> &look)
{
    for (const Where &where : placesOfArrivals(project)) {
        SCOPED_TRACE(where.name);
        QWidget *root = go(where.place);
        ASSERT_NE(root, nullptr);
        if (!where.tab.isEmpty()) {
            ASSERT_TRUE(trigger(*root, where.tab));
            settle();
        }
        for (const QPointer<QAbstractScrollArea> &area : followedViews(*root))
            look(*root, area, where.name);
    }
}

void PointerRestWalk::pointerToTheSidebar()
{
    movePointer(*view.sidebar(), view.sidebar()->rect().center());
    settle();
}

void PointerRestWalk::expectHeldThrough(const Resting &resting, const QPointer<QAbstractScrollArea> &area,
                                        QWidget &root, const std::string &name)
{
    settle();
    EXPECT_TRUE(KeldoraTest::layoutsHoldStill(*root.window()));
    expectStillThere(resting, name);
    pointerToTheSidebar();
    if (area && area->isVisible())
        expectNoRoomTaken(*area, name);
}

// Records another client adds above the resting pointer move nothing under it, in every scrolled view
// of every section and of a project's tasks, found by what it is: at the view's top and scrolled down,
// the row or control under the pointer is the one it rested on, where it lay, so that a click there
// acts on the record first pointed at.
TEST_P(PointerRestWalk, RecordsArrivingAboveThePointerMoveNothingUnderIt)
{
    const auto [project, contact] = firstProjectAndContact();
    ASSERT_GT(project, 0);
    Arrivals arrivals(*model, model.server().databasePath(), project, contact);
    int looked = 0;
    inEveryScrolledView(project,
                        [&](QWidget &root, const QPointer<QAbstractScrollArea> &area, const std::string &where) {
                            // Each view once at its top and once scrolled down, where it scrolls.
                            for (const bool scrolled : {false, true}) {
                                if (!area || !area->isVisible())
                                    break;
                                const std::string name =
                                    where + ", " + nameOf(*area).toStdString() + (scrolled ? ", gescrollt" : ", oben");
                                QScrollBar &bar = *area->verticalScrollBar();
                                if (scrolled && bar.maximum() < area->viewport()->height() / 2)
                                    continue;
                                pointerToTheSidebar();
                                bar.setValue(scrolled ? bar.maximum() / 2 : 0);
                                settle();
                                const std::optional<Resting> resting = restIn(*area);
                                if (!resting)
                                    continue;
                                ++looked;
                                arrivals.arrive();
                                expectHeldThrough(*resting, area, root, name);
                            }
                        });
    EXPECT_GE(looked, 8) << "the walk found too few scrolled views";
}

// Records another client deletes above the resting pointer move nothing under it either, in every
// scrolled view at its top, which cannot scroll back by as much: the view takes room above until the
// pointer leaves, and a click where the pointer rests acts on the record first pointed at.
TEST_P(PointerRestWalk, RecordsGoingAboveThePointerMoveNothingUnderIt)
{
    const auto [project, contact] = firstProjectAndContact();
    ASSERT_GT(project, 0);
    Arrivals arrivals(*model, model.server().databasePath(), 0, contact);
    int looked = 0;
    inEveryScrolledView(project,
                        [&](QWidget &root, const QPointer<QAbstractScrollArea> &area, const std::string &where) {
                            if (!area || !area->isVisible())
                                return;
                            const std::string name = where + ", " + nameOf(*area).toStdString();
                            // The records come while the pointer is elsewhere, first in the view at its top.
                            pointerToTheSidebar();
                            arrivals.arrive();
                            settle();
                            if (!area || !area->isVisible())
                                return;
                            area->verticalScrollBar()->setValue(0);
                            settle();
                            // What goes under the pointer itself leaves its row to the next (or its room, elsewhere).
                            const std::optional<Resting> resting = restIn(*area);
                            const bool below = resting && !arrivals.added(resting->record);
                            looked += below ? 1 : 0;
                            arrivals.depart();
                            if (below)
                                expectHeldThrough(*resting, area, root, name);
                            else
                                settle();
                        });
    EXPECT_GE(looked, 4) << "the walk found too few scrolled views";
}

// A banner that comes (on a reconnect) takes no room from the screen under the resting pointer: what
// lies there stays where it was until the pointer leaves.
TEST_P(PointerRestWalk, ABannerThatComesMovesNothingUnderThePointer)
{
    KeldoraServer::Database database(model.server().databasePath());
    for (const SidebarItem section :
         {SidebarItem::dashboard, SidebarItem::tasks, SidebarItem::contacts, SidebarItem::invoices}) {
        SCOPED_TRACE(title(section).toStdString());
        database.exec("INSERT OR IGNORE INTO banner_dismissals (user_id, banner_id) SELECT u.id, b.id FROM users u, "
                      "platform_banners b");
        QWidget *root = go({section});
        model->reloadEverything();
        settle();
        const QList<QAbstractScrollArea *> views = scrolledViews(*root);
        ASSERT_FALSE(views.isEmpty()) << "no scrolled view";
        movePointer(*view.sidebar(), view.sidebar()->rect().center());
        const std::optional<Resting> resting = restIn(*views.first());
        ASSERT_TRUE(resting) << "nothing to rest on";
        database.exec("DELETE FROM banner_dismissals");
        model->reloadEverything();
        settle();
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                for (BannerStrip *strip : view.detail()->findChildren<BannerStrip *>()) {
                    if (!strip->rows().isEmpty())
                        return true;
                }
                return false;
            },
            10'000))
            << "no banner came";
        settle();
        expectStillThere(*resting, "a banner came");
    }
}

// A banner that another client removes while the pointer rests elsewhere (on the sidebar) keeps no
// room: the screen below it moves up at once.
TEST_P(PointerRestWalk, ABannerRemovedElsewhereWhileThePointerIsAwayKeepsNoRoom)
{
    KeldoraServer::Database database(model.server().databasePath());
    database.exec("DELETE FROM banner_dismissals");
    go({SidebarItem::tasks});
    model->reloadEverything();
    settle();
    ASSERT_NE(bannerClose(*view.detail()), nullptr);
    QWidget &screen = *view.detail()->rootScreen();
    movePointer(*view.sidebar(), view.sidebar()->rect().center());
    settle();
    const QRect withBanner = placeOf(screen);
    database.exec("DELETE FROM platform_banners");
    model->reloadEverything();
    settle();
    EXPECT_TRUE(QTest::qWaitFor([&] { return placeOf(screen).top() < withBanner.top(); }, 5'000))
        << "the banner's room stayed with the pointer elsewhere";
}

// A project's page longer than its window, whose project another client deleted while the pointer
// rested on it: the notice that says so moves nothing under the pointer, and the page still scrolls
// to its end, with the pointer there and once it left for the sidebar.
TEST_P(PointerRestWalk, APageWhoseRecordWentStillScrollsToItsEnd)
{
    const qint64 contact = firstProjectAndContact().second;
    ASSERT_GT(contact, 0);
    const QString title = QStringLiteral("Lange Seite von nebenan");
    KeldoraTest::await(
        model->api().projectsCreate(Operations::ProjectsCreate::Input::Body{{.contactId = contact, .title = title}}))
        .ok();
    auto listing = model->api().projectsList(Operations::ProjectsList::Input::Body{{.q = title, .limit = 1}});
    const qint64 project = KeldoraTest::await(std::move(listing)).ok().body.json().result.items.value(0).id;
    ASSERT_GT(project, 0);
    for (int task = 0; task < 30; ++task) {
        KeldoraTest::await(model->api().tasksCreate(Operations::TasksCreate::Input::Body{
                               {.title = QStringLiteral("Aufgabe %1").arg(task), .projectId = project}}))
            .ok();
    }
    QWidget *root = go({SidebarItem::projects, Route::project(project)});
    ASSERT_TRUE(trigger(*root, QStringLiteral("Aufgaben")));
    settle();
    QScrollArea *page = nullptr;
    for (QScrollArea *area : root->findChildren<QScrollArea *>()) {
        if (area->isVisible() && (!page || area->viewport()->height() > page->viewport()->height()))
            page = area;
    }
    ASSERT_NE(page, nullptr);
    ASSERT_GT(page->widget()->height(), page->viewport()->height()) << "the page is no longer than its window";
    movePointer(*view.sidebar(), view.sidebar()->rect().center());
    const std::optional<Resting> resting = restIn(*page);
    ASSERT_TRUE(resting) << "nothing to rest on";
    KeldoraTest::await(model->api().projectsDelete(Operations::ProjectsDelete::Input::Body{{.id = project}})).ok();
    model->reloadEverything();
    settle();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            const QList<QLabel *> labels = root->findChildren<QLabel *>();
            return std::any_of(labels.cbegin(), labels.cend(), [](const QLabel *label) {
                return label->isVisible() && label->text().contains(u"gelöscht");
            });
        },
        10'000))
        << "the page does not say its project went";
    settle();
    expectStillThere(*resting, "the notice that the project went");
    // The end of the page: its last shown widget lies within the viewport once scrolled to the end.
    const auto endShows = [page] {
        page->verticalScrollBar()->setValue(page->verticalScrollBar()->maximum());
        QCoreApplication::processEvents();
        int bottom = 0;
        for (const QWidget *part : page->widget()->findChildren<QWidget *>()) {
            if (part->isVisible())
                bottom = std::max(bottom, part->mapTo(page->viewport(), QPoint(0, part->height())).y());
        }
        return bottom <= page->viewport()->height();
    };
    EXPECT_TRUE(endShows()) << "the end of the page is out of reach with the pointer on it";
    movePointer(*view.sidebar(), view.sidebar()->rect().center());
    settle();
    EXPECT_TRUE(endShows()) << "the end of the page is out of reach once the pointer left";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, PointerRestWalk, testing::Values(QSize(1280, 800), QSize(1024, 700)),
                         [](const auto &info) {
                             return std::string(info.param.width() == 1280 ? "At1280x800" : "At1024x700");
                         });
INSTANTIATE_TEST_SUITE_P(WindowSizes, PointerRestWalkOfThePlatform, testing::Values(QSize(1280, 800), QSize(1024, 700)),
                         [](const auto &info) {
                             return std::string(info.param.width() == 1280 ? "At1280x800" : "At1024x700");
                         });

} // namespace
