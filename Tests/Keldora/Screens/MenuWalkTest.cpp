// Menu entries chosen through the real menu, as a person chooses them (a key press that the event loop
// delivers to the open menu), with the real prompts and questions they open, each cancelled and answered
// from the event loop that shows it: a menu that ran its entry inside its own handling of the choice is
// deleted under it by the prompt's event loop, and the address sanitizer build of this walk fails on it.
// The rows reach every menu the program makes: each menu chosen from tells where in the sources it was
// made (`UI::Menu::sites`), and the last test fails on a place the gate script lists that no row reached.
#include "../ApplicationModel/SignedInModel.h"
#include "ProjectPageTestSupport.h"
#include "ScreenTestSupport.h"
#include "Support/MotionScope.h"
#include "Support/ServerSettingScope.h"

#include "ApplicationModel/AppUpdater.h"
#include "ApplicationModel/HelpLinks.h"
#include "Screens/Calendar/DayInspector.h"
#include "Screens/Compose/ComposeModel.h"
#include "Screens/Compose/ComposeRequest.h"
#include "Screens/Compose/ComposeSheet.h"
#include "Screens/Compose/Composer.h"
#include "Screens/Contacts/ContactDetailView.h"
#include "Screens/Dashboard/DashboardSwitcherModel.h"
#include "Screens/Dashboard/DashboardView.h"
#include "Screens/Inbox/InboxView.h"
#include "Screens/Inbox/MailboxModel.h"
#include "Screens/Inbox/MailboxView.h"
#include "Screens/Inbox/MessageListModel.h"
#include "Screens/Invoices/InvoiceDetailView.h"
#include "Screens/Invoices/InvoiceListModel.h"
#include "Screens/Invoices/InvoicesView.h"
#include "Screens/ProjectPage/ProjectDetailView.h"
#include "Screens/Projects/BoardColumnModel.h"
#include "Screens/Projects/BoardColumnView.h"
#include "Screens/Projects/PipelineBoardView.h"
#include "Screens/Projects/ProjectTableModel.h"
#include "Screens/Projects/ProjectListView.h"
#include "Screens/Projects/ProjectsView.h"
#include "Screens/Statistics/StatisticsScreenModel.h"
#include "Screens/Statistics/StatisticsView.h"
#include "Screens/Tasks/TaskTableModel.h"
#include "Screens/Tasks/TaskTableView.h"
#include "Screens/Tasks/TasksModel.h"
#include "Screens/Tasks/TasksView.h"
#include "Screens/Templates/BlockFields.h"
#include "Screens/Templates/DocBlockCatalog.h"
#include "Screens/Templates/TemplateGallery.h"
#include "Screens/WorkspaceViews/AutomationsView.h"
#include "Screens/WorkflowEditor/WorkflowEditorSheet.h"
#include "Screens/WorkspaceViews/FormsView.h"
#include "Screens/WorkspaceViews/TemplatesView.h"
#include "Settings/BookingPane.h"
#include "Sheets/InvoiceEditor/InvoiceEditorDraft.h"
#include "Sheets/InvoiceEditor/InvoiceEditorRequest.h"
#include "Sheets/InvoiceEditor/InvoiceEditorSheet.h"
#include "Sheets/InvoiceEditor/InvoiceItemsSection.h"
#include "Sheets/InvoiceEditor/InvoiceTaxSection.h"
#include "Settings/CategoriesPane.h"
#include "Settings/EmailPane.h"
#include "Settings/TeamPane.h"
#include "Shell/AppCommands.h"
#include "Shell/Sidebar/AccountMenu.h"
#include "Shell/Sidebar/Appearance.h"
#include "Shell/TopBar/NewMenu.h"
#include "Shell/TopBar/TopBar.h"
#include "UI/Loadable.h"
#include "UI/Menu.h"
#include "UI/ScreenContext.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QEventLoop>
#include <QInputDialog>
#include <QLineEdit>
#include <QListView>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QMessageBox>
#include <QPointer>
#include <QProcess>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <source_location>
#include <string_view>
#include <utility>

using namespace Keldora;

namespace {

using Answer = std::optional<QString>;
const Answer cancel = std::nullopt;

// The case the walk is at, as a trace that its failures name. A crash while an entry runs outlives no
// failure message, so the case is also kept where a crash finds it: the first fault signal, and in the
// sanitizer's build its report, write it to standard error before the process ends.
class WalkCase {
public:
    explicit WalkCase(const std::string &name, std::source_location site = std::source_location::current())
        : m_trace(site.file_name(), int(site.line()), name)
    {
        [[maybe_unused]] static const bool noting = (noteOnCrash(), true);
        const testing::TestInfo *test = testing::UnitTest::GetInstance()->current_test_info();
        const std::string note = "The walk ended in " + std::string(test ? test->test_suite_name() : "") + "."
            + std::string(test ? test->name() : "") + " at: " + name + "\n";
        s_length = std::min(note.size(), sizeof s_note);
        std::copy_n(note.data(), s_length, s_note);
    }
    ~WalkCase() { s_length = 0; }
    WalkCase(const WalkCase &) = delete;
    WalkCase &operator=(const WalkCase &) = delete;

private:
    // Once: a fault the sanitizer reports comes here from the signal, and again at its end.
    static void writeNote()
    {
        if (const std::size_t length = std::exchange(s_length, 0); length > 0) {
            [[maybe_unused]] const ssize_t written = ::write(STDERR_FILENO, s_note, length);
        }
    }
    // Writes the note, then gives the signal back to the handler it found (the default, or the
    // sanitizer's, which reports the fault), which takes it when the faulting code runs again.
    static void onFault(int signal)
    {
        writeNote();
        sigaction(signal, &previous(signal), nullptr);
    }
    static struct sigaction &previous(int signal)
    {
        static struct sigaction segv = {};
        static struct sigaction bus = {};
        return signal == SIGBUS ? bus : segv;
    }
    static void noteOnCrash()
    {
        struct sigaction noting {};
        noting.sa_handler = &WalkCase::onFault;
        sigemptyset(&noting.sa_mask);
        for (const int signal : {SIGSEGV, SIGBUS})
            sigaction(signal, &noting, &previous(signal));
#if defined(__SANITIZE_ADDRESS__)
        __sanitizer_set_death_callback(&WalkCase::writeNote);
#endif
    }

    testing::ScopedTrace m_trace;
    static inline char s_note[512];
    static inline std::size_t s_length = 0;
};

// Answers the program's prompts and questions as a person does, each once it shows, from the event loop
// it waits in: a prompt gets the next answer typed and "OK", a question the button that confirms; a
// cancelled one (or one past the answers) gets Escape. What each asked is kept in `asked`.
class PersonAtPrompts : public QObject {
public:
    explicit PersonAtPrompts(QList<Answer> answers)
        : m_answers(std::move(answers))
    {
        qApp->installEventFilter(this);
    }

    QStringList asked;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *dialog = qobject_cast<QDialog *>(watched);
        if (event->type() != QEvent::Show || !dialog || !dialog->isModal() || m_seen.contains(dialog))
            return false;
        m_seen.append(dialog);
        const Answer answer = m_answers.isEmpty() ? cancel : m_answers.takeFirst();
        QMetaObject::invokeMethod(
            dialog, [this, dialog, answer] { respond(*dialog, answer); }, Qt::QueuedConnection);
        return false;
    }

private:
    void respond(QDialog &dialog, const Answer &answer)
    {
        if (auto *prompt = qobject_cast<QInputDialog *>(&dialog)) {
            asked.append(prompt->windowTitle());
            if (auto *field = prompt->findChild<QLineEdit *>(); field && answer) {
                field->selectAll();
                QTest::keyClicks(field, *answer);
                QTest::keyClick(field, Qt::Key_Return);
                return;
            }
        } else if (auto *question = qobject_cast<QMessageBox *>(&dialog)) {
            asked.append(question->text());
            for (QAbstractButton *button : question->buttons()) {
                const QMessageBox::ButtonRole role = question->buttonRole(button);
                if (answer && role != QMessageBox::RejectRole && role != QMessageBox::NoRole) {
                    button->click();
                    return;
                }
            }
        } else {
            asked.append(dialog.windowTitle());
        }
        QTest::keyClick(&dialog, Qt::Key_Escape);
    }

    QList<Answer> m_answers;
    QList<QPointer<QDialog>> m_seen;
};

// A place in the sources, as the gate script names it: the path from "Sources/", and a line.
using Site = std::pair<QString, unsigned>;

// The places that built the menus the walk chose from (`UI::Menu::sites`).
std::set<Site> &reachedSites()
{
    static std::set<Site> reached;
    return reached;
}

void noteSites(const QMenu &menu)
{
    for (const QMenu *shown = &menu; shown; shown = qobject_cast<const QMenu *>(shown->parentWidget())) {
        if (const auto *built = dynamic_cast<const UI::Menu *>(shown)) {
            for (const UI::Menu::Site &site : built->sites()) {
                const QString file = QDir::fromNativeSeparators(QString::fromUtf8(site.file_name()));
                const qsizetype sources = file.lastIndexOf(QStringLiteral("Sources/Keldora/"));
                reachedSites().emplace(sources < 0 ? file : file.mid(sources), site.line());
            }
        }
    }
}

// An entry's text as the menu shows it: without its mnemonic marks, "&&" as one "&".
QString shownText(const QAction &entry)
{
    return entry.text().split(QStringLiteral("&&")).replaceInStrings(QStringLiteral("&"), QString()).join(u'&');
}

// Chooses the entry `path` names in the open `menu` by keyboard: "Hilfe › Support" opens the submenu
// "Hilfe" with the right arrow key and chooses "Support" in it. Notes the places that built the menus it
// went through; false when there is no such entry.
bool chooseThrough(QMenu &menu, const QString &path)
{
    QStringList steps = path.split(QStringLiteral(" › "));
    QMenu *shown = &menu;
    while (steps.size() > 1) {
        const QString step = steps.takeFirst();
        const QList<QAction *> entries = shown->actions();
        const auto opener = std::find_if(entries.begin(), entries.end(), [&step](const QAction *entry) {
            return entry->menu() && shownText(*entry) == step;
        });
        if (opener == entries.end())
            return false;
        shown->setActiveAction(*opener);
        QKeyEvent right(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
        QApplication::sendEvent(shown, &right);
        shown = (*opener)->menu();
    }
    // The menu goes only once the event loop runs the entry chosen.
    if (!KeldoraTest::chooseEntry(*shown, steps.constFirst()))
        return false;
    noteSites(*shown);
    return true;
}

// Chooses the entry `entry` of the open `menu` as a person's key press reaches it: from inside the event
// loop, through the window's delivery of the event, as the program gets it. Returns once the choice and
// what it started up to its answers have run; false when the menu has no such entry.
bool chooseInTheEventLoop(QMenu &menu, const QString &entry)
{
    QEventLoop loop;
    bool found = false;
    QMetaObject::invokeMethod(
        &loop,
        [&] {
            found = chooseThrough(menu, entry);
            QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
    loop.exec();
    return found;
}

// Opens the menu of `button` as a click does (its own event loop, until it closes) and chooses its entry
// `entry` there once it shows, as `chooseInTheEventLoop` does; returns once what the entry started up
// to its answers has run. False when the menu has no such entry.
class ButtonMenuChoice : public QObject {
public:
    template <typename Button>
    bool choose(Button &button, const QString &entry)
    {
        m_entry = entry;
        m_found = false;
        qApp->installEventFilter(this);
        QEventLoop loop;
        QMetaObject::invokeMethod(
            &loop,
            [&] {
                button.showMenu();
                QMetaObject::invokeMethod(&loop, &QEventLoop::quit, Qt::QueuedConnection);
            },
            Qt::QueuedConnection);
        loop.exec();
        qApp->removeEventFilter(this);
        return m_found;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (auto *menu = qobject_cast<QMenu *>(watched); menu && event->type() == QEvent::Show) {
            QMetaObject::invokeMethod(
                menu,
                [this, menu] {
                    if (m_found)
                        return; // a submenu it opened
                    m_found = chooseThrough(*menu, m_entry);
                    if (!m_found)
                        menu->close();
                },
                Qt::QueuedConnection);
        }
        return false;
    }

private:
    QString m_entry;
    bool m_found = false;
};

// A case of a menu: the entry chosen, the answers given to what it asks, what must have been asked and
// how many times the write it starts must have been sent.
struct MenuCase {
    QString entry;
    QList<Answer> answers;
    QStringList asked;
    QString write;
    int sent = 0;
};

std::string caseName(const MenuCase &row)
{
    QStringList answers;
    for (const Answer &answer : row.answers)
        answers.append(answer.value_or(QStringLiteral("(abgebrochen)")));
    return (row.entry + QStringLiteral(" → ") + answers.join(QStringLiteral(", "))).toStdString();
}

// The inbox on screen, signed in, once its incoming box has loaded.
struct ShownInbox {
    ShownInbox()
    {
        view.resize(1200, 760);
        view.show();
        loaded = model.signedIn
            && QTest::qWaitFor([this] { return mailbox().items().size() > 1 && !mailbox().loading(); }, 10'000);
    }
    MailboxModel &mailbox() const { return view.mailboxView()->mailbox(); }
    QListView &list() const { return *view.mailboxView()->list(); }

    KeldoraTest::SignedInModel model;
    KeldoraTest::MotionScope still{false};
    InboxView view{*model};
    bool loaded = false;
};

bool offers(const QMenu &menu, const QString &entry)
{
    const QList<QAction *> entries = menu.actions();
    return std::any_of(entries.begin(), entries.end(), [&](const QAction *shown) { return shown->text() == entry; });
}

// A visible button of `place` whose menu offers `entry`; null when there is none.
template <typename Button = QToolButton>
Button *buttonOffering(QWidget &place, const QString &entry)
{
    for (Button *button : place.findChildren<Button *>()) {
        if (button->isVisibleTo(&place) && button->menu() && offers(*button->menu(), entry))
            return button;
    }
    return nullptr;
}

// How a row's menu is opened and its entry chosen there; false when the menu did not show or has no
// such entry.
using Choice = std::function<bool(const QString &entry)>;

// The menu `open` shows (a right click, a click on a face that pops its menu up).
Choice inShown(std::function<QMenu *()> open)
{
    return [open = std::move(open)](const QString &entry) {
        QMenu *menu = open();
        return menu && chooseInTheEventLoop(*menu, entry);
    };
}

// The menu the button `button` gives pulls down.
template <typename Button>
Choice inPulledDown(std::function<Button *()> button)
{
    return [button = std::move(button)](const QString &entry) {
        ButtonMenuChoice choice;
        Button *shown = button();
        return shown && choice.choose(*shown, entry);
    };
}

// The first entry of the menu of the visible button of `place` that reads `text`; empty when there is none.
QString firstEntryOf(QWidget &place, const QString &text)
{
    for (const QToolButton *button : place.findChildren<QToolButton *>()) {
        if (button->isVisibleTo(&place) && button->text() == text && button->menu()
            && !button->menu()->actions().isEmpty())
            return shownText(*button->menu()->actions().constFirst());
    }
    return QString();
}

// The menu of the visible button of `place` that offers the entry.
template <typename Button = QToolButton>
Choice inButtonOf(QWidget &place)
{
    return [&place](const QString &entry) {
        return inPulledDown<Button>([&place, entry] { return buttonOffering<Button>(place, entry); })(entry);
    };
}

// The menu a click on `face` shows.
Choice inClicked(QAbstractButton &face)
{
    return inShown([&face] {
        QTest::mouseClick(&face, Qt::LeftButton);
        return KeldoraTest::shownMenu();
    });
}

// A menu, an entry chosen in it, what must hold once it ran, and whether it asks (a prompt, a question,
// a sheet that waits for its answer).
struct ChoiceCase {
    const char *menu;
    QString entry;
    Choice choose;
    std::function<bool()> done;
    bool asks = false;
};

// Chooses each row's entry through its menu, with what it asks cancelled; the row's check must hold
// once the entry ran.
void walk(const QList<ChoiceCase> &cases)
{
    for (const ChoiceCase &row : cases) {
        const WalkCase walkCase(std::string(row.menu) + " → " + row.entry.toStdString());
        PersonAtPrompts person({});
        ASSERT_TRUE(row.choose(row.entry)) << "the menu shows and offers the entry";
        EXPECT_TRUE(QTest::qWaitFor([&] { return row.done() && person.asked.size() == (row.asks ? 1 : 0); }, 10'000))
            << "asked: " << person.asked.join(u'|').toStdString();
        KeldoraTest::turnEventLoop();
    }
}

// The sheets a view hands out through its signal, closed and gone when this ends.
class OpenedSheets {
public:
    template <typename View, typename Sheet>
    OpenedSheets(View &view, void (View::*opened)(Sheet *))
    {
        QObject::connect(&view, opened, &m_context, [this](Sheet *sheet) { m_sheets.append(sheet); });
    }
    ~OpenedSheets()
    {
        for (const QPointer<QWidget> &sheet : std::as_const(m_sheets))
            delete sheet.data();
    }
    qsizetype count() const { return m_sheets.size(); }

private:
    QObject m_context;
    QList<QPointer<QWidget>> m_sheets;
};

} // namespace

// The mailbox's row menu: "Weiterleiten …" asks for the address and then a note; cancelled at the address
// it sends nothing, answered it forwards once, and "Löschen" deletes the mail.
TEST(MenuWalk, TheMailboxRowMenu)
{
    const QList<MenuCase> cases{
        {QStringLiteral("Weiterleiten …"),
         {cancel},
         {QStringLiteral("Weiterleiten an")},
         QStringLiteral("messages.forward"),
         0},
        {QStringLiteral("Weiterleiten …"),
         {QStringLiteral("kunde@example.org"), cancel},
         {QStringLiteral("Weiterleiten an"), QStringLiteral("Nachricht (optional)")},
         QStringLiteral("messages.forward"),
         1},
        {QStringLiteral("Weiterleiten …"),
         {QStringLiteral("kunde@example.org"), QStringLiteral("Bitte ansehen")},
         {QStringLiteral("Weiterleiten an"), QStringLiteral("Nachricht (optional)")},
         QStringLiteral("messages.forward"),
         1},
        {QStringLiteral("Löschen"), {}, {}, QStringLiteral("messages.delete"), 1},
    };
    for (const MenuCase &row : cases) {
        const WalkCase walkCase(caseName(row));
        ShownInbox inbox;
        ASSERT_TRUE(inbox.loaded);
        const KeldoraTest::CountingNetwork &network = inbox.model.parts().network();
        const QPointer<QMenu> menu = KeldoraTest::rightClick(inbox.list(), inbox.list().model()->index(0, 0));
        ASSERT_TRUE(menu);
        PersonAtPrompts person(row.answers);
        ASSERT_TRUE(chooseInTheEventLoop(*menu, row.entry));
        EXPECT_EQ(person.asked, row.asked);
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return network.sent(row.write) == row.sent && network.allEnded(row.write); }, 10'000))
            << network.sent(row.write) << " sent";
        KeldoraTest::turnEventLoop();
        EXPECT_FALSE(menu) << "the menu goes once it has run its entry";
    }
}

// The task table's menus: a cell's status and assignee choices and a row's menu, each entry chosen
// sends its write once; "Projekt öffnen" and "Kunde öffnen" open the task's project and customer, and
// "Bearbeiten …" opens the task's sheet.
TEST(MenuWalk, TheTaskTableMenus)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::MotionScope still(false);
    TasksView view(*model);
    view.resize(1300, 700);
    view.show();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return view.loader()->showing() == UI::LoadableBase::Showing::content; }, 10'000));
    QTableView *rows = view.findChild<TaskTableView *>()->table();
    ASSERT_GT(rows->model()->rowCount(), 2);
    const KeldoraTest::CountingNetwork &network = model.parts().network();
    const auto cellMenu = [&](int column) -> QMenu * {
        QTest::mouseClick(rows->viewport(), Qt::LeftButton, {},
                          rows->visualRect(rows->model()->index(0, column)).center());
        return KeldoraTest::shownMenu();
    };
    const auto rowMenu = [&]() -> QMenu * {
        return KeldoraTest::rightClick(*rows, rows->model()->index(0, TasksModel::titleColumn));
    };
    struct TaskCase {
        std::function<QMenu *()> open;
        MenuCase choice;
    };
    const QList<TaskCase> cases{
        {[&] { return cellMenu(TasksModel::statusColumn); },
         {QStringLiteral("In Arbeit"), {}, {}, QStringLiteral("tasks.setStatus"), 1}},
        {[&] { return cellMenu(TasksModel::assigneeColumn); },
         {QStringLiteral("— niemand —"), {}, {}, QStringLiteral("tasks.assign"), 1}},
        {rowMenu, {QStringLiteral("Löschen"), {}, {}, QStringLiteral("tasks.delete"), 1}},
    };
    for (const TaskCase &row : cases) {
        const WalkCase walkCase(caseName(row.choice));
        const int before = network.sent(row.choice.write);
        const QPointer<QMenu> menu = row.open();
        ASSERT_TRUE(menu);
        PersonAtPrompts person(row.choice.answers);
        ASSERT_TRUE(chooseInTheEventLoop(*menu, row.choice.entry));
        EXPECT_EQ(person.asked, row.choice.asked);
        EXPECT_TRUE(QTest::qWaitFor(
            [&] {
                return network.sent(row.choice.write) == before + row.choice.sent && network.allEnded(row.choice.write);
            },
            10'000))
            << network.sent(row.choice.write) - before << " sent";
        KeldoraTest::turnEventLoop();
        EXPECT_FALSE(menu) << "the menu goes once it has run its entry";
    }

    const auto rowMenuOffering = [&](const QString &entry) {
        return [&, entry]() -> QMenu * {
            for (int row = 0; row < rows->model()->rowCount(); ++row) {
                QMenu *menu = KeldoraTest::rightClick(*rows, rows->model()->index(row, TasksModel::titleColumn));
                if (!menu || offers(*menu, entry))
                    return menu;
                menu->close();
                KeldoraTest::turnEventLoop();
            }
            return nullptr;
        };
    };
    AppModel &shown = *model;
    walk({
        {"Aufgabe", QStringLiteral("Projekt öffnen"), inShown(rowMenuOffering(QStringLiteral("Projekt öffnen"))),
         [&] { return shown.section() == SidebarItem::projects && !shown.path().isEmpty(); }},
        {"Aufgabe", QStringLiteral("Kunde öffnen"), inShown(rowMenuOffering(QStringLiteral("Kunde öffnen"))),
         [&] { return shown.section() == SidebarItem::contacts && !shown.path().isEmpty(); }},
    });

    QSignalSpy sheets(&view, &TasksView::sheetOpened);
    const QPointer<QMenu> menu = rowMenu();
    ASSERT_TRUE(menu);
    ASSERT_TRUE(chooseInTheEventLoop(*menu, QStringLiteral("Bearbeiten …")));
    ASSERT_EQ(sheets.size(), 1);
    delete sheets.constFirst().at(0).value<QWidget *>();
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

// The templates' checklist menu: "Löschen" deletes the checklist the menu was opened on.
TEST(MenuWalk, TheChecklistMenu)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    TemplatesView view(*model);
    view.resize(1280, 800);
    view.show();
    view.setLibraryTab(false);
    const auto rows = [&] {
        QList<QPushButton *> shown;
        for (QPushButton *row : view.findChildren<QPushButton *>(QStringLiteral("checklist"))) {
            if (row->isVisibleTo(&view))
                shown.append(row);
        }
        return shown;
    };
    ASSERT_TRUE(QTest::qWaitFor([&] { return !rows().isEmpty(); }, 10'000));
    const KeldoraTest::CountingNetwork &network = model.parts().network();
    Q_EMIT rows().first()->customContextMenuRequested(QPoint(4, 4));
    const QPointer<QMenu> menu = KeldoraTest::shownMenu();
    ASSERT_TRUE(menu);
    PersonAtPrompts person({});
    ASSERT_TRUE(chooseInTheEventLoop(*menu, QStringLiteral("Löschen")));
    EXPECT_TRUE(QTest::qWaitFor(
        [&] {
            return network.sent(QStringLiteral("taskTemplates.delete")) == 1
                && network.allEnded(QStringLiteral("taskTemplates.delete"));
        },
        10'000));
    EXPECT_TRUE(person.asked.isEmpty()) << person.asked.join(u'|').toStdString();
    KeldoraTest::turnEventLoop();
    EXPECT_FALSE(menu) << "the menu goes once it has run its entry";
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

// The dashboard's switcher, a button's own menu: "Neue Übersicht …" and "Umbenennen …" ask for a name,
// "Löschen …" whether to delete; cancelled they send nothing, answered they write once.
TEST(MenuWalk, TheDashboardSwitcher)
{
    const QList<MenuCase> cases{
        {QStringLiteral("Neue Übersicht …"),
         {cancel},
         {QStringLiteral("Name der Übersicht")},
         QStringLiteral("dashboards.create"),
         0},
        {QStringLiteral("Neue Übersicht …"),
         {QStringLiteral("Quartal")},
         {QStringLiteral("Name der Übersicht")},
         QStringLiteral("dashboards.create"),
         1},
        {QStringLiteral("Umbenennen …"), {cancel}, {QStringLiteral("Name")}, QStringLiteral("dashboards.rename"), 0},
        {QStringLiteral("Umbenennen …"),
         {QStringLiteral("Quartal neu")},
         {QStringLiteral("Name")},
         QStringLiteral("dashboards.rename"),
         1},
        {QStringLiteral("Löschen …"),
         {cancel},
         {QStringLiteral("Übersicht „Quartal neu“ löschen?")},
         QStringLiteral("dashboards.delete"),
         0},
        {QStringLiteral("Löschen …"),
         {QStringLiteral("ja")},
         {QStringLiteral("Übersicht „Quartal neu“ löschen?")},
         QStringLiteral("dashboards.delete"),
         1},
    };
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    DashboardView view(*model);
    view.resize(1280, 800);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.switcher().state().has_value(); }, 10'000));
    const KeldoraTest::CountingNetwork &network = model.parts().network();
    for (const MenuCase &row : cases) {
        const WalkCase walkCase(caseName(row));
        const int before = network.sent(row.write);
        PersonAtPrompts person(row.answers);
        ButtonMenuChoice choice;
        ASSERT_TRUE(choice.choose(*view.switcherButton(), row.entry));
        EXPECT_EQ(person.asked, row.asked);
        // The reload that follows a write has ended too, before the next entry is chosen.
        EXPECT_TRUE(
            QTest::qWaitFor([&] { return network.sent(row.write) == before + row.sent && network.idle(); }, 10'000))
            << network.sent(row.write) - before << " sent";
        KeldoraTest::turnEventLoop();
    }
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

// The menus of buttons that delete a record (a record page's "Aktionen", a settings row's "Aktionen
// für …", a team member's among them): the entry asks first, naming the record where the page shows it; cancelled it deletes
// nothing, answered it deletes the record once, or the stand-in refuses with an alert that says why.
TEST(MenuWalk, TheDeletingEntriesOfButtonMenus)
{
    struct DeletionCase {
        const char *place;
        // The place made and shown, and the record's name as the question must name it (empty: not checked).
        std::function<std::unique_ptr<QWidget>(AppModel &model, QString &named)> make;
        QString entry;
        QString write;
        QString refusal; // a part of the alert with which the stand-in refuses the deletion, if it does
    };
    const auto pane = [](auto *made) {
        return [made](AppModel &model, QString &) -> std::unique_ptr<QWidget> { return made(model); };
    };
    const QList<DeletionCase> cases{
        {"contact page",
         [](AppModel &model, QString &named) -> std::unique_ptr<QWidget> {
             auto view = std::make_unique<ContactDetailView>(model, 3);
             view->show();
             if (!QTest::qWaitFor([&] { return view->loader()->showing() == UI::LoadableBase::Showing::content; },
                                  10'000))
                 return nullptr;
             named = view->windowTitle() + QStringLiteral(" löschen?");
             return view;
         },
         QStringLiteral("Kontakt löschen …"), QStringLiteral("contacts.delete")},
        {"project page",
         [](AppModel &model, QString &named) -> std::unique_ptr<QWidget> {
             auto listing = model.api().projectsList(Operations::ProjectsList::Input::Body{{.limit = 1}});
             const auto projects = KeldoraTest::await(std::move(listing)).ok().body.json().result.items;
             if (projects.isEmpty())
                 return nullptr;
             auto view = std::make_unique<ProjectDetailView>(model, projects.constFirst().id);
             view->show();
             if (!KeldoraTest::loaded(*view))
                 return nullptr;
             named = QStringLiteral("Projekt „") + projects.constFirst().title + QStringLiteral("“ löschen?");
             return view;
         },
         QStringLiteral("Projekt löschen …"), QStringLiteral("projects.delete")},
        {"Kategorien",
         pane(+[](AppModel &model) -> std::unique_ptr<QWidget> { return std::make_unique<CategoriesPane>(model); }),
         QStringLiteral("Löschen"), QStringLiteral("categories.delete"), QStringLiteral("Projekten zugeordnet")},
        {"E-Mail",
         pane(+[](AppModel &model) -> std::unique_ptr<QWidget> { return std::make_unique<EmailPane>(model); }),
         QStringLiteral("Entfernen"), QStringLiteral("emailAccounts.delete")},
        {"Termine",
         pane(+[](AppModel &model) -> std::unique_ptr<QWidget> { return std::make_unique<BookingPane>(model); }),
         QStringLiteral("Löschen"), QStringLiteral("bookingTypes.delete")},
        {"Team", pane(+[](AppModel &model) -> std::unique_ptr<QWidget> { return std::make_unique<TeamPane>(model); }),
         QStringLiteral("Entfernen"), QStringLiteral("team.remove")},
    };
    for (const DeletionCase &row : cases) {
        for (const Answer &answer : {cancel, Answer(QStringLiteral("ja"))}) {
            const WalkCase walkCase(std::string(row.place) + " → "
                                    + answer.value_or(QStringLiteral("(abgebrochen)")).toStdString());
            KeldoraTest::SignedInModel model;
            ASSERT_TRUE(model.signedIn);
            KeldoraTest::AlertRecorder alerts;
            const KeldoraTest::CountingNetwork &network = model.parts().network();
            QString named;
            const std::unique_ptr<QWidget> place = row.make(*model, named);
            ASSERT_TRUE(place);
            place->resize(1280, 900);
            place->show();
            // The loads have ended and the rows stand.
            ASSERT_TRUE(QTest::qWaitFor([&] { return network.sentInAll() > 0 && network.idle(); }, 10'000));
            KeldoraTest::turnEventLoop();
            QToolButton *actions = buttonOffering(*place, row.entry);
            ASSERT_NE(actions, nullptr) << "a menu that offers " << row.entry.toStdString();
            PersonAtPrompts person({answer});
            ButtonMenuChoice choice;
            ASSERT_TRUE(choice.choose(*actions, row.entry));
            ASSERT_EQ(person.asked.size(), 1) << person.asked.join(u'|').toStdString();
            if (!named.isEmpty()) {
                EXPECT_EQ(person.asked.constFirst(), named);
            }
            const int deletes = answer ? 1 : 0;
            EXPECT_TRUE(QTest::qWaitFor([&] { return network.sent(row.write) == deletes && network.idle(); }, 10'000))
                << network.sent(row.write) << " sent";
            if (answer && !row.refusal.isEmpty()) {
                EXPECT_TRUE(QTest::qWaitFor([&] { return alerts.shown.join(u'|').contains(row.refusal); }, 10'000))
                    << alerts.shown.join(u'|').toStdString();
            } else {
                EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
            }
        }
    }
}

// The main window's menu bar: each of its menus opened by a click on the bar, an entry of each chosen sets
// the model's field it names.
TEST(MenuWalk, TheMenuBar)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    QNetworkAccessManager network;
    AppUpdater updater(&network, QUrl(), {});
    QMainWindow window;
    QList<QUrl> opened;
    AppCommands commands(*model, updater, *window.menuBar(), [&opened](const QUrl &url) {
        opened << url;
        return true;
    });
    window.resize(900, 500);
    window.show();
    QMenuBar &bar = *window.menuBar();
    const auto barMenu = [&bar](const QString &title) {
        return inShown([&bar, title]() -> QMenu * {
            for (QAction *action : bar.actions()) {
                if (action->text() == title) {
                    QTest::mouseClick(&bar, Qt::LeftButton, {}, bar.actionGeometry(action).center());
                    return KeldoraTest::shownMenu();
                }
            }
            return nullptr;
        });
    };
    AppModel &shown = *model;
    QSignalSpy reloads(&shown, &UI::ScreenContext::changed);
    walk({
        {"Keldora", QStringLiteral("Einstellungen …"), barMenu(QStringLiteral("Keldora")),
         [&] { return shown.isShown(AppModel::Overlay::settings); }},
        {"Datei", QStringLiteral("Aktualisieren"), barMenu(QStringLiteral("Datei")),
         [&] { return !reloads.isEmpty(); }},
        {"Bearbeiten", QStringLiteral("Keldo AI"), barMenu(QStringLiteral("Bearbeiten")),
         [&] { return shown.isShown(AppModel::Overlay::ai); }},
        {"Gehe zu", QStringLiteral("Kontakte"), barMenu(QStringLiteral("Gehe zu")),
         [&] { return shown.section() == SidebarItem::contacts; }},
        {"Hilfe", QStringLiteral("Funktionswünsche"), barMenu(QStringLiteral("Hilfe")),
         [&] { return opened == QList<QUrl>{HelpLinks::roadmap()}; }},
        {"Hilfe", QStringLiteral("Tastenkürzel"), barMenu(QStringLiteral("Hilfe")),
         [&] { return shown.isShown(AppModel::Overlay::shortcuts); }},
    });
}

// The top bar's "Neu" and the sidebar's account menu: each entry sets what the window opens.
TEST(MenuWalk, TheNewAndAccountMenus)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    AppModel &shown = *model;
    TopBar top(*model);
    top.resize(900, 52);
    top.show();
    ASSERT_EQ(top.newMenu(), top.newMenuButton()->menu()) << "the bar's menu is its button's";
    AccountMenu account(*model);
    account.resize(240, 52);
    account.show();
    QSignalSpy settings(&account, &AccountMenu::settingsRequested);
    const auto appearance = qScopeGuard([before = Appearance::stored()] { Appearance::store(before); });
    const Choice newMenu = inPulledDown<QToolButton>([&] { return top.newMenuButton(); });
    const Choice accountMenu = inClicked(account);
    walk({
        {"Neu", QStringLiteral("Neues Projekt"), newMenu, [&] { return shown.newItem() == NewItem::project; }},
        {"Neu", QStringLiteral("Termin"), newMenu, [&] { return shown.newItem() == NewItem::appointment; }},
        {"Neu", QStringLiteral("Formular"), newMenu, [&] { return shown.section() == SidebarItem::forms; }},
        {"Konto", QStringLiteral("Mein Konto"), accountMenu,
         [&] { return settings.size() == 1 && shown.settingsPane() == SettingsPane::account; }},
        {"Konto", QStringLiteral("Einstellungen"), accountMenu,
         [&] { return settings.size() == 2 && shown.settingsPane() == SettingsPane::branding; }},
        {"Konto", QStringLiteral("Erscheinungsbild › Hell"), accountMenu,
         [] { return Appearance::stored() == u"light"; }},
        {"Konto", QStringLiteral("Hilfe › Support"), accountMenu,
         [&] { return shown.isShown(AppModel::Overlay::support); }},
        {"Konto", QStringLiteral("Abmelden"), accountMenu,
         [&] { return shown.status() != AppModel::Status::signedIn; }},
    });
}

// The pipeline: a card's menu on the board and a row's menu in the list open the project, and "Mehr"
// opens the pipeline's settings.
TEST(MenuWalk, ThePipelineMenus)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    AppModel &shown = *model;
    ProjectsView view(*model);
    view.resize(1300, 800);
    view.show();
    view.setMode(ProjectsView::Mode::pipeline);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return view.loader()->showing() == UI::LoadableBase::Showing::content && view.board(); }, 10'000));
    const auto opened = [&](const QModelIndex &index, int idRole) {
        const qint64 id = index.data(idRole).toLongLong();
        return [&shown, id] { return !shown.path().isEmpty() && shown.path().last() == Route::project(id); };
    };
    BoardColumnView *column = nullptr;
    for (BoardColumnView *each : view.board()->columns()) {
        if (!column && each->model()->rowCount() > 0)
            column = each;
    }
    ASSERT_NE(column, nullptr) << "a stage with a card";
    const QModelIndex card = column->model()->index(0, 0);
    walk({
        {"Karte", QStringLiteral("Öffnen"), inShown([&] {
             Q_EMIT column->customContextMenuRequested(column->visualRect(card).center());
             return KeldoraTest::shownMenu();
         }),
         opened(card, BoardColumnModel::idRole)},
        {"Mehr", QStringLiteral("Pipeline anpassen …"), inPulledDown<QToolButton>([&] { return view.moreButton(); }),
         [&] { return shown.isShown(AppModel::Overlay::settings) && shown.settingsPane() == SettingsPane::pipeline; }},
    });
    view.setMode(ProjectsView::Mode::list);
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.list() && view.list()->table()->model()->rowCount() > 0; }, 10'000));
    QTableView &rows = *view.list()->table();
    const QModelIndex row = rows.model()->index(0, 0);
    walk({{"Liste", QStringLiteral("Öffnen"), inShown([&] { return KeldoraTest::rightClick(rows, row); }),
           opened(row, ProjectTableModel::idRole)}});
}

// A day's appointment in the calendar: "Projekt öffnen" asks for its project.
TEST(MenuWalk, TheCalendarDayMenu)
{
    DayInspector day;
    Components::Schemas::CalendarEvent event;
    event.id = 4;
    event.title = QStringLiteral("Probeshooting");
    event.allDay = true;
    event.projectId = 7;
    day.setContent(QDateTime(QDate(2027, 3, 1), QTime(0, 0)), {event}, {});
    day.resize(320, 400);
    day.show();
    QSignalSpy projects(&day, &DayInspector::openProject);
    QListView &list = *day.list();
    walk({{"Tag", QStringLiteral("Projekt öffnen"), inShown([&] {
               Q_EMIT list.customContextMenuRequested(list.visualRect(list.model()->index(0, 0)).center());
               return KeldoraTest::shownMenu();
           }),
           [&] { return projects.size() == 1 && projects.constFirst().at(0).toLongLong() == 7; }}});
}

// The invoices: "Neu" opens the editor of a new document, a row's menu opens the document, and on a
// document's page "Aktionen" asks for the payment to record and whether to delete a draft; cancelled
// they send nothing, answered they write once.
TEST(MenuWalk, TheInvoiceMenus)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    AppModel &shown = *model;
    const KeldoraTest::CountingNetwork &network = model.parts().network();
    InvoicesView view(*model);
    view.resize(1300, 800);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            return view.loader()->showing() == UI::LoadableBase::Showing::content
                && view.table()->model()->rowCount() > 0;
        },
        10'000));
    QTableView &rows = *view.table();
    QList<qint64> documents;
    for (int row = 0; row < rows.model()->rowCount(); ++row)
        documents.append(rows.model()->index(row, 0).data(InvoiceListModel::idRole).toLongLong());
    const qint64 first = documents.constFirst();
    walk({{"Liste", QStringLiteral("Öffnen"),
           inShown([&] { return KeldoraTest::rightClick(rows, rows.model()->index(0, 0)); }),
           [&] { return !shown.path().isEmpty() && shown.path().last() == Route::invoice(first); }}});
    walk({{"Neu", QStringLiteral("Angebot …"), inButtonOf(view), [] { return true; }, true}});

    struct ActionCase {
        QString entry;
        Answer answer;
        QString write;
    };
    const QList<ActionCase> cases{
        {QStringLiteral("Zahlung erfassen …"), cancel, QStringLiteral("invoices.recordPayment")},
        {QStringLiteral("Zahlung erfassen …"), QStringLiteral("1"), QStringLiteral("invoices.recordPayment")},
        {QStringLiteral("Löschen …"), cancel, QStringLiteral("invoices.delete")},
        {QStringLiteral("Löschen …"), QStringLiteral("ja"), QStringLiteral("invoices.delete")},
    };
    for (const ActionCase &row : cases) {
        const WalkCase walkCase("Aktionen → " + row.entry.toStdString() + " → "
                                + row.answer.value_or(QStringLiteral("(abgebrochen)")).toStdString());
        std::unique_ptr<InvoiceDetailView> page;
        QToolButton *actions = nullptr;
        for (const qint64 document : documents) {
            page = std::make_unique<InvoiceDetailView>(*model, document);
            page->resize(1280, 800);
            page->show();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return page->loader()->showing() == UI::LoadableBase::Showing::content && network.idle(); },
                10'000));
            if ((actions = buttonOffering(*page, row.entry)))
                break;
        }
        ASSERT_NE(actions, nullptr) << "a document that offers the entry";
        const int before = network.sent(row.write);
        PersonAtPrompts person({row.answer});
        ButtonMenuChoice choice;
        ASSERT_TRUE(choice.choose(*actions, row.entry));
        EXPECT_EQ(person.asked.size(), 1) << person.asked.join(u'|').toStdString();
        const int sent = row.answer ? 1 : 0;
        EXPECT_TRUE(QTest::qWaitFor([&] { return network.sent(row.write) == before + sent && network.idle(); }, 10'000))
            << network.sent(row.write) - before << " sent";
    }
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

// The workspace's menus of what to make: a form or a questionnaire, a workflow, a template; each opens
// its editor.
TEST(MenuWalk, TheWorkspacesNewMenus)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    FormsView forms(*model);
    AutomationsView automations(*model);
    TemplatesView templates(*model);
    for (QWidget *view : std::initializer_list<QWidget *>{&forms, &automations, &templates}) {
        view->resize(1280, 800);
        view->show();
    }
    templates.setLibraryTab(true);
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto *gallery = templates.findChild<Templates::TemplateGallery *>();
            return automations.newButton()->isVisible() && gallery && !gallery->templates().isEmpty()
                && model.parts().network().idle();
        },
        10'000));
    const OpenedSheets formSheets(forms, &FormsView::sheetOpened);
    const OpenedSheets workflowSheets(automations, &AutomationsView::editorOpened);
    walk({
        {"Anlegen", QStringLiteral("Formular"), inButtonOf(forms), [&] { return formSheets.count() == 1; }},
        {"Anlegen", QStringLiteral("Fragebogen"), inButtonOf(forms), [&] { return formSheets.count() == 2; }},
        {"Neuer Workflow", QStringLiteral("Leerer Workflow"), inButtonOf(automations),
         [&] { return workflowSheets.count() == 1; }},
        {"Neue Vorlage", QStringLiteral("E-Mail-Vorlage"), inButtonOf<QPushButton>(templates), [] { return true; },
         true},
    });
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

// The statistics, switched to through the dashboard's switcher: a section shown or hidden, a filter
// chosen, and each export asks where to save it.
TEST(MenuWalk, TheStatisticsMenus)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    DashboardView view(*model);
    view.resize(1280, 900);
    view.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.switcher().state().has_value(); }, 10'000));
    const Choice switcher = inPulledDown<QToolButton>([&] { return view.switcherButton(); });
    walk({{"Übersicht", QStringLiteral("Statistik"), switcher,
           [&] { return view.findChild<StatisticsView *>() != nullptr; }}});
    StatisticsView *statistics = view.findChild<StatisticsView *>();
    ASSERT_NE(statistics, nullptr);
    const Statistics::StatisticsScreenModel &screen = statistics->screen();
    statistics->filterButton()->click();
    ASSERT_TRUE(QTest::qWaitFor([&] { return statistics->filterBar()->isVisible(); }, 10'000));
    const auto button = [&](const QString &text) {
        const QList<QToolButton *> buttons = statistics->findChildren<QToolButton *>();
        const auto found = std::find_if(buttons.begin(), buttons.end(), [&](const QToolButton *each) {
            return each->text() == text && each->menu() && !each->menu()->actions().isEmpty();
        });
        return found == buttons.end() ? nullptr : *found;
    };
    ASSERT_NE(button(QStringLiteral("Bereiche")), nullptr);
    ASSERT_NE(button(QStringLiteral("Kategorie")), nullptr);
    const QString section = button(QStringLiteral("Bereiche"))->menu()->actions().constFirst()->text();
    const QString category = button(QStringLiteral("Kategorie"))->menu()->actions().constFirst()->text();
    const qsizetype sections = screen.sections().size();
    const auto in = [&](const QString &text) { return inPulledDown<QToolButton>([&, text] { return button(text); }); };
    walk({
        {"Bereiche", section, in(QStringLiteral("Bereiche")), [&] { return screen.sections().size() != sections; }},
        {"Kategorie", category, in(QStringLiteral("Kategorie")), [&] { return !screen.filters().cats.isEmpty(); }},
        {"Exportieren", QStringLiteral("Excel-Tabelle (CSV) …"), in(QStringLiteral("Exportieren")), [] { return true; },
         true},
        {"Exportieren", QStringLiteral("PDF-Report …"), in(QStringLiteral("Exportieren")), [] { return true; }, true},
    });
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

// The project page's menus: a stage chosen, the lost stage with its reason, a package added, a
// questionnaire prepared, each writes once; the assistant's entry opens its sheet.
TEST(MenuWalk, TheProjectPageMenus)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::ServerSettingScope server(model.server().server()); // the assistant's
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::CountingNetwork &network = model.parts().network();
    ProjectDetailView view(*model, KeldoraTest::richestProject(*model).first);
    view.resize(1400, 900);
    view.show();
    ASSERT_TRUE(KeldoraTest::loaded(view));
    const auto *stage = view.findChild<QToolButton *>(QStringLiteral("stageMenu"));
    ASSERT_NE(stage, nullptr);
    QString otherStage;
    QString lostWithReason;
    for (const QAction *entry : stage->menu()->actions()) {
        if (entry->menu() && !entry->menu()->actions().isEmpty())
            lostWithReason =
                shownText(*entry) + QStringLiteral(" › ") + shownText(*entry->menu()->actions().constFirst());
        else if (otherStage.isEmpty() && !entry->isSeparator() && !entry->menu() && entry->icon().isNull())
            otherStage = shownText(*entry);
    }
    ASSERT_FALSE(otherStage.isEmpty());
    ASSERT_FALSE(lostWithReason.isEmpty());
    const auto wrote = [&](const QString &write, int times) {
        return [&network, write, times] { return network.sent(write) == times && network.idle(); };
    };
    const Choice stageMenu =
        inPulledDown<QToolButton>([&] { return view.findChild<QToolButton *>(QStringLiteral("stageMenu")); });
    walk({
        {"Phase", otherStage, stageMenu, wrote(QStringLiteral("projects.setStatus"), 1)},
        {"Phase", lostWithReason, stageMenu, wrote(QStringLiteral("projects.setStatus"), 2)},
        {"Keldo AI", QStringLiteral("Projekt zusammenfassen"), inButtonOf(view), [] { return true; }},
    });
    view.setTab(QStringLiteral("details"));
    const QString package = firstEntryOf(view, QStringLiteral("Paket hinzufügen"));
    walk({{"Paket hinzufügen", package, inButtonOf(view), wrote(QStringLiteral("projects.addPackage"), 1)}});
    view.setTab(QStringLiteral("fragebogen"));
    const QString questionnaire = firstEntryOf(view, QStringLiteral("Fragebogen auswählen …"));
    walk({{"Fragebogen auswählen …", questionnaire, inButtonOf(view),
           wrote(QStringLiteral("questionnaires.prepareDraft"), 1)}});
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

// A new mail's sheet: a template chosen fills it, "Mit KI schreiben …" asks what to write, and with a
// text "Umformulieren" and "Betreff vorschlagen" ask the assistant; the subject's menu selects it all, and
// an attachment's menu outlasts another upload's end.
TEST(MenuWalk, TheComposeMenus)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    const KeldoraTest::ServerSettingScope server(model.server().server());
    KeldoraTest::AlertRecorder alerts;
    const KeldoraTest::CountingNetwork &network = model.parts().network();
    QWidget window;
    window.resize(1200, 800);
    window.show();
    const QPointer<ComposeSheet> sheet =
        qobject_cast<ComposeSheet *>(openComposer(*model, ComposeRequest::newMail(), &window));
    ASSERT_TRUE(sheet);
    const auto closing = qScopeGuard([&sheet] { delete sheet.data(); });
    ASSERT_TRUE(QTest::qWaitFor(
        [&] { return !sheet->model().templates().isEmpty() && sheet->templateMenu()->isEnabled() && network.idle(); },
        10'000));
    const QString firstTemplate = shownText(*sheet->templateMenu()->menu()->actions().constFirst());
    const Choice templates = inPulledDown<QToolButton>([&] { return sheet->templateMenu(); });
    const Choice assistant = inPulledDown<QToolButton>([&] { return sheet->aiMenu(); });
    walk({
        {"Vorlage", firstTemplate, templates, [&] { return !sheet->model().state().text.isEmpty() && network.idle(); }},
        {"Keldo AI", QStringLiteral("Mit KI schreiben …"), assistant, [] { return true; }, true},
    });
    const QString mode = shownText(*sheet->findChild<QMenu *>(QStringLiteral("rewrite"))->actions().constFirst());
    const ComposeState &state = sheet->model().state();
    walk({{"Keldo AI", QStringLiteral("Umformulieren › ") + mode, assistant,
           [&state, before = state.text] { return !state.aiBusy && state.text != before; }}});
    walk({{"Keldo AI", QStringLiteral("Betreff vorschlagen"), assistant,
           [&state, before = state.subject] { return !state.aiBusy && state.subject != before; }}});
    // A field's menu is the kit's: its entries run once it closed.
    QLineEdit &subject = *sheet->subjectField();
    walk({{"Betreff", QStringLiteral("Alles auswählen"),
           inShown([&subject] { return KeldoraTest::rightClick(subject); }),
           [&subject] { return !subject.text().isEmpty() && subject.selectedText() == subject.text(); }}});

    // An attachment's chip: its menu, open while another upload ends, stays open over the chip it was
    // opened on (the chips follow their attachments by id), and its "Entfernen" removes that attachment.
    // Were the menu Qt's menu of the chip's actions, it would wait in a loop of its own, where the
    // upload's end deletes the chip under it: the menu is closed there for the walk to go on.
    const WalkCase walkCase("Anhang → Entfernen, while another upload ends");
    ComposeModel &compose = sheet->model();
    QTemporaryDir folder;
    const auto file = [&folder](const QString &name) {
        QFile out(folder.filePath(name));
        return out.open(QIODevice::WriteOnly) && out.write("Ablauf") > 0 ? out.fileName() : QString();
    };
    KeldoraTest::await(compose.attach({file(QStringLiteral("Ablaufplan.txt"))}));
    KeldoraTest::turnEventLoop();
    const QPointer<QToolButton> chip = sheet->attachmentStrip()->findChild<QToolButton *>();
    ASSERT_TRUE(chip);

    bool inMenuEvent = false;
    bool endedUnderTheMenu = false;
    QObject::connect(&compose, &ComposeModel::changed, sheet, [&] {
        QWidget *open = QApplication::activePopupWidget();
        if (compose.state().attachments.size() != 2 || endedUnderTheMenu || !open)
            return;
        endedUnderTheMenu = true;
        // Closed once what the upload's end posted has run, as a person's later click would close it.
        if (inMenuEvent)
            QMetaObject::invokeMethod(open, &QWidget::close, Qt::QueuedConnection);
    });
    QCoro::Task<> uploading = compose.attach({file(QStringLiteral("Sitzplan.txt"))});
    inMenuEvent = true;
    const QPointer<QMenu> menu = KeldoraTest::rightClick(*chip);
    inMenuEvent = false;
    KeldoraTest::await(std::move(uploading));
    ASSERT_EQ(compose.state().attachments.size(), 2);
    EXPECT_TRUE(endedUnderTheMenu) << "the attachment's menu had closed when the upload ended";
    ASSERT_TRUE(chip) << "the chip whose menu was open went with the upload's end";
    EXPECT_EQ(sheet->attachmentStrip()->findChildren<QToolButton *>().size(), 2);
    ASSERT_TRUE(menu && menu->isVisible()) << "the attachment's menu closed";
    ASSERT_TRUE(chooseInTheEventLoop(*menu, QStringLiteral("Entfernen")));
    ASSERT_TRUE(QTest::qWaitFor([&] { return compose.state().attachments.size() == 1; }, 10'000));
    EXPECT_EQ(compose.state().attachments.constFirst().name, QStringLiteral("Sitzplan.txt"));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !chip; }, 10'000)) << "the removed attachment's chip stayed";
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

// A new invoice's editor: "Aus Katalog" inserts the entry as a line, and at 0 % "Schnellauswahl" puts
// the note chosen under the invoice.
TEST(MenuWalk, TheInvoiceEditorMenus)
{
    KeldoraTest::SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    KeldoraTest::AlertRecorder alerts;
    QWidget window;
    window.resize(1300, 900);
    window.show();
    const QPointer<InvoiceEditorSheet> sheet = qobject_cast<InvoiceEditorSheet *>(
        openInvoiceEditor(*model, InvoiceEditorRequest::newDocument(QStringLiteral("rechnung")), &window));
    ASSERT_TRUE(sheet);
    const auto closing = qScopeGuard([&sheet] { delete sheet.data(); });
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return !sheet->draft().catalog.isEmpty() && model.parts().network().idle(); }, 10'000));
    const InvoiceEditorDraft &draft = sheet->draft();
    const QString product = firstEntryOf(*sheet->itemsSection(), QStringLiteral("Aus Katalog"));
    const QString named = draft.catalog.constFirst().name;
    walk({{"Aus Katalog", product, inButtonOf(*sheet->itemsSection()), [&draft, named] {
               return std::any_of(draft.items.begin(), draft.items.end(),
                                  [&named](const EditorItem &item) { return item.name == named; });
           }}});

    InvoiceTaxSection &tax = *sheet->taxSection();
    QComboBox *rate = nullptr;
    for (QComboBox *each : tax.findChildren<QComboBox *>()) {
        if (each->findData(QStringLiteral("0")) >= 0)
            rate = each;
    }
    ASSERT_NE(rate, nullptr);
    const int zero = rate->findData(QStringLiteral("0"));
    rate->setCurrentIndex(zero);
    Q_EMIT rate->activated(zero);
    const QString note = firstEntryOf(tax, QStringLiteral("Schnellauswahl"));
    ASSERT_FALSE(note.isEmpty()) << "at 0 % the notes are offered";
    walk({{"Schnellauswahl", note, inButtonOf(tax), [&draft, note] { return draft.taxNote == note; }}});
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(QLatin1Char('\n')).toStdString();
}

// A contract's blocks: a text block's "Platzhalter einfügen" writes the placeholder into its text, and
// a section's "Block hinzufügen" adds the block chosen to its children.
TEST(MenuWalk, TheTemplateBlockMenus)
{
    using Templates::Block;
    std::optional<Block> written;
    const auto write = [&written](const Block &block) { written = block; };
    const auto member = [&written](const char *key) {
        const auto found = written ? written->constFind(QString::fromLatin1(key)) : Block::const_iterator();
        return written && found != written->cend() ? *found : KeldoraAPI::JSONValue();
    };
    Templates::BlockFields text(Templates::DocBlockCatalog::make(QStringLiteral("text")),
                                {{QStringLiteral("Kunde"), {{QStringLiteral("kunde.name"), QStringLiteral("Name")}}}},
                                write);
    text.show();
    Templates::BlockFields section(Templates::DocBlockCatalog::make(QStringLiteral("section")), {}, write);
    section.show();
    const auto children = [&] {
        const KeldoraAPI::JSONValue list = member("children");
        return list.asArray() ? list.asArray()->size() : qsizetype(-1);
    };
    const KeldoraAPI::JSONValue made =
        Templates::DocBlockCatalog::make(QStringLiteral("section")).value(QStringLiteral("children"));
    ASSERT_NE(made.asArray(), nullptr);
    const qsizetype before = made.asArray()->size();
    const QString block = Templates::DocBlockCatalog::label(Templates::DocBlockCatalog::childTypes().constFirst());
    walk({
        {"Platzhalter einfügen", QStringLiteral("Name"), inButtonOf(text),
         [&] {
             const KeldoraAPI::JSONValue shown = member("text");
             return shown.asString() && shown.asString()->contains(u"{{kunde.name}}");
         }},
        {"Block hinzufügen", block, inButtonOf<QPushButton>(section), [&] { return children() == before + 1; }},
    });
}

// Every place that makes a menu, as `scripts/check-view-gates --menu-sites` lists them, built a menu
// that a row above chose from. Defined last, it reads what the rows before it reached.
TEST(MenuWalk, EveryMenuTheProgramMakesHasARow)
{
    if (std::string_view(GTEST_FLAG_GET(filter)) != "*")
        GTEST_SKIP() << "only the whole walk reaches every menu";
    QProcess script;
    script.start(QStringLiteral(KELDORA_PYTHON), {QStringLiteral(KELDORA_VIEW_GATES), QStringLiteral("--menu-sites")});
    ASSERT_TRUE(script.waitForFinished() && script.exitCode() == 0) << script.readAllStandardError().toStdString();
    const QStringList listed = QString::fromUtf8(script.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    ASSERT_FALSE(listed.isEmpty());
    for (const QString &site : listed) {
        // "file:first-last"
        const qsizetype colon = site.lastIndexOf(u':');
        const QString file = site.left(colon);
        const QStringList lines = site.mid(colon + 1).split(u'-');
        const unsigned first = lines.constFirst().toUInt();
        const unsigned last = lines.constLast().toUInt();
        const bool reached = std::any_of(reachedSites().begin(), reachedSites().end(), [&](const Site &each) {
            return each.first == file && each.second >= first && each.second <= last;
        });
        QStringList elsewhere;
        for (const auto &[builtIn, line] : reachedSites()) {
            if (builtIn == file)
                elsewhere.append(QString::number(line));
        }
        EXPECT_TRUE(reached)
            << site.toStdString() << ": a menu made here has no row in the walk (rows reach "
            << (elsewhere.isEmpty() ? QStringLiteral("no other line") : elsewhere.join(u' ')).toStdString()
            << " of the file)";
    }
}
