// The signed-in window: section screens and pushed details, the sheets bound to the model, the
// shortcut list, and the menu bar's commands.
#include "Keldora/ApplicationModel/OfflineModel.h"
#include "Support/EventTurns.h"
#include "Support/MotionScope.h"
#include "Support/Printers.h"

#include "Shell/AppCommands.h"
#include "ApplicationModel/AppUpdater.h"
#include "Shell/ChromeViews/BannerStrip.h"
#include "Shell/ChromeViews/SyncStatusPill.h"
#include "Shell/Destinations.h"
#include "Shell/DetailColumn.h"
#include "ApplicationModel/HelpLinks.h"
#include "Shell/MainView.h"
#include "Shell/MemoryRelease.h"
#include "Shell/Sidebar/NavRow.h"
#include "Shell/Sidebar/SectionList.h"
#include "Shell/Sidebar/SidebarView.h"
#include "Shell/TopBar/KeldoAIButton.h"
#include "Shell/TopBar/NewMenu.h"
#include "Shell/TopBar/NotificationBell.h"
#include "Shell/TopBar/SearchButton.h"
#include "Shell/TopBar/TopBar.h"
#include "Screens/Contacts/ContactDetailView.h"
#include "Screens/Contacts/ContactsView.h"
#include "Screens/Invoices/InvoiceDetailView.h"
#include "Screens/Projects/ProjectsView.h"
#include "Sheets/ImportWizard/ImportWizardModel.h"
#include "Sheets/ImportWizard/ImportWizardSheet.h"
#include "UI/Alerts.h"
#include "UI/ContentUnavailable.h"
#include "UI/SheetHost.h"

#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QScopeGuard>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>

using namespace Keldora;
using KeldoraTest::OfflineModel;
using Overlay = AppModel::Overlay;

namespace {

// The title of the placeholder or screen the column shows on top.
QString shownTitle(const DetailColumn &column)
{
    // The search goes through all descendants of the topmost screen by object name. Without such a
    // label the result is an empty string, so a comparison fails with a readable message instead
    // of crashing the test.
    const auto *title = column.currentScreen()->findChild<QLabel *>(QStringLiteral("title"));
    return title ? title->text() : QString();
}

// Separators are left out, so the lists compared in the tests hold the entries in menu order and
// do not change when a separator is added or moved.
QStringList texts(const QList<QAction *> &actions)
{
    QStringList result;
    for (const QAction *action : actions) {
        if (!action->isSeparator())
            result << action->text();
    }
    return result;
}

// The text must match in full, including the " …" at the end of some entries; nullptr means that
// the menu has no such entry.
QAction *actionNamed(const QMenu &menu, const QString &text)
{
    for (QAction *action : menu.actions()) {
        if (action->text() == text)
            return action;
    }
    return nullptr;
}

// A menu bar holds its menus as actions, so the title is compared with the action's text and the
// menu taken from that action.
QMenu *menuNamed(const QMenuBar &bar, const QString &title)
{
    for (QAction *action : bar.actions()) {
        if (action->text() == title)
            return action->menu();
    }
    return nullptr;
}

TEST(MainViewNavigation, SectionsAndPushedDetails)
{
    OfflineModel model;
    // The section is cleared before the view exists, so the first check shows what the view takes
    // from the model as it is built, not what it does on a change.
    model->setSection(std::nullopt);
    MainView view(*model);
    DetailColumn &column = *view.detail();
    EXPECT_EQ(shownTitle(column), QStringLiteral("Dashboard")); // no section shows the dashboard

    model->setSection(SidebarItem::contacts);
    QWidget *contacts = column.rootScreen();
    EXPECT_NE(qobject_cast<ContactsView *>(contacts), nullptr);
    // The whole path is set at once. The depth counts the pushed screens without the root: contact
    // 3 and invoice 9 make 2, with the invoice on top.
    model->setPath({Route::contact(3), Route::invoice(9)});
    EXPECT_EQ(column.depth(), 2);
    EXPECT_NE(qobject_cast<InvoiceDetailView *>(column.currentScreen()), nullptr);
    // The window is not shown in this test, so isVisible() would be false for all its widgets.
    // isVisibleTo() tells whether the button would show if the window did.
    EXPECT_TRUE(view.topBar()->backButton()->isVisibleTo(&view));

    // The same section keeps what is pushed; going back pops one screen.
    model->setSection(SidebarItem::contacts);
    EXPECT_EQ(column.depth(), 2);
    view.topBar()->backButton()->click();
    // The click must reach the model as well as the column: the path shrinks from contact 3 and
    // invoice 9 to contact 3 alone.
    EXPECT_EQ(model->path(), QList<Route>{Route::contact(3)});
    EXPECT_NE(qobject_cast<ContactDetailView *>(column.currentScreen()), nullptr);
    // The same pointer as before the push: the root screen stays in place under the details and is
    // not rebuilt on the way back.
    EXPECT_EQ(column.rootScreen(), contacts);

    // Another section starts at its root screen, built afresh.
    model->setSection(SidebarItem::projects);
    EXPECT_TRUE(model->path().isEmpty());
    EXPECT_EQ(column.depth(), 0);
    EXPECT_NE(column.rootScreen(), contacts);
    EXPECT_NE(qobject_cast<ProjectsView *>(column.rootScreen()), nullptr);
    EXPECT_FALSE(view.topBar()->backButton()->isVisibleTo(&view));
}

TEST(MainViewChrome, BarOrderBannersPerSectionAndThePill)
{
    OfflineModel model;
    MainView view(*model);
    const TopBar &bar = *view.topBar();
    const QList<QWidget *> order{bar.assistantButton(), bar.searchButton(), bar.bell(), bar.newMenuButton()};
    // The loop compares neighbours, so it starts at the second entry; three comparisons settle the
    // order of the four buttons.
    for (qsizetype index = 1; index < order.size(); ++index)
        EXPECT_LT(bar.layout()->indexOf(order.at(index - 1)), bar.layout()->indexOf(order.at(index)));

    DetailColumn &column = *view.detail();
    EXPECT_NE(column.findChild<SyncStatusPill *>(), nullptr);
    // The strip is looked up anew on each call, beside the current root screen, because a change
    // of section replaces it. A pointer kept from before would show the old one.
    const auto strip = [&column] { return column.rootScreen()->parentWidget()->findChild<BannerStrip *>(); };
    // A QPointer turns null when the strip is deleted, so the later comparison with the new strip
    // holds whether the old one is already gone or not.
    QPointer<BannerStrip> first = strip();
    ASSERT_TRUE(first);
    EXPECT_EQ(column.rootInset()->indexOf(first), 0);
    model->setSection(SidebarItem::tasks); // a new section starts with a new, empty strip
    ASSERT_NE(strip(), nullptr);
    EXPECT_NE(strip(), first);
    EXPECT_TRUE(strip()->rows().isEmpty());
}

// The window's pill lies in the strip at the column's foot that the support button keeps free: the
// section's screen does not move as it comes, and it covers nothing of the screen. Pictures at the
// two window sizes go under the build tree.
TEST(MainViewChrome, ThePillMovesNothingAsItComes)
{
    // The screen's entrance would move it meanwhile.
    const KeldoraTest::MotionScope still(false);
    OfflineModel model;
    model->setSection(SidebarItem::contacts);
    KeldoraKit::ConnectivityStatus &shown = KeldoraKit::ConnectivityStatus::shared();
    // The connectivity status is shared by the whole process. The test sets it at the start, so as
    // not to depend on what ran before, and puts it back to online at its end.
    shown.reportOnline();
    MainView view(*model);
    view.resize(1280, 800);
    view.show();
    DetailColumn &column = *view.detail();
    SyncStatusPill &pill = *column.findChild<SyncStatusPill *>();
    // The starting position is measured with the pill hidden; measured with the pill there, it
    // could not show whether its coming moves the screen.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !pill.isVisible(); }, 5000));
    QWidget &screen = *column.rootScreen();
    // Position and size are both taken, in the column's coordinates, so a screen that gets smaller
    // is noticed as well as one that shifts.
    const QRect screenBefore(screen.mapTo(&column, QPoint()), screen.size());

    shown.reportOffline();
    ASSERT_TRUE(QTest::qWaitFor([&] { return pill.isVisible(); }, 5000));
    // A widget that becomes visible may post layout requests. They are handled here first, since a
    // move they cause would otherwise come after the measurement.
    QCoreApplication::processEvents();
    const QRect screenNow(screen.mapTo(&column, QPoint()), screen.size());
    EXPECT_EQ(screenNow, screenBefore) << "the screen moved as the pill came";
    EXPECT_FALSE(pill.geometry().intersects(screenNow)) << "the pill covers the screen";
    EXPECT_LE(pill.geometry().bottom(), column.height());

    const QDir folder(QDir::current().filePath(QStringLiteral("screenshots")));
    QDir().mkpath(folder.path());
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        view.resize(size);
        QCoreApplication::processEvents();
        // Centres are whole pixels and are rounded when a width is even, so pill and column may
        // differ by one pixel and still be centred.
        EXPECT_NEAR(pill.geometry().center().x(), column.rect().center().x(), 1);
        view.grab().save(
            folder.filePath(QStringLiteral("main-offline-pill-%1x%2.png").arg(size.width()).arg(size.height())));
    }
    shown.reportOnline();
}

// A window-modal sheet lies over the window's pill: while one is open, its top shows the pill instead,
// so that who types in it sees that the server is gone, and the pill shows once. So does a sheet laid
// out as a form, and so do the sheets the window keeps itself: the assistant and "Neues Projekt".
TEST(MainViewChrome, AnOpenSheetShowsThePillAtItsTop)
{
    const KeldoraTest::MotionScope still(false);
    OfflineModel model;
    KeldoraKit::ConnectivityStatus &shown = KeldoraKit::ConnectivityStatus::shared();
    MainView view(*model);
    view.resize(1280, 800);
    view.show();
    // Each call builds a new sheet as a child of the detail column and returns what presentSheet()
    // gives back. This one uses a box layout, the next a form layout, since the pill has to find
    // its place at the top of either.
    const auto column = [&view]() -> QDialog * {
        auto *sheet = new QDialog(view.detail());
        (new QVBoxLayout(sheet))->addWidget(new QLabel(QStringLiteral("Notiz"), sheet));
        return UI::presentSheet(sheet);
    };
    const auto form = [&view]() -> QDialog * {
        auto *sheet = new QDialog(view.detail());
        (new QFormLayout(sheet))->addRow(QStringLiteral("Titel"), new QLineEdit(sheet));
        return UI::presentSheet(sheet);
    };
    // The name serves the failure trace and, with spaces turned into dashes, the picture's file
    // name: "a form" becomes sheet-offline-pill-a-form.png. Two entries with the same name would
    // overwrite each other's picture.
    const struct {
        const char *name;
        std::function<QDialog *()> open;
    } sheets[] = {
        {"a column", column},
        {"a form", form},
        {"the assistant",
         [&] {
             // The window opens this sheet itself in answer to the flag. It must do so before
             // setShown() returns, since the sheet is fetched on the next line without a turn of
             // the event loop.
             model->setShown(Overlay::ai, true);
             return view.assistantSheet();
         }},
        {"Neues Projekt",
         [&] {
             model->setNewItem(NewItem::project);
             return view.createSheet();
         }},
    };
    // Sheets opened on the column bring a pill of their own further down. Searching the direct
    // children alone keeps this reference on the window's pill.
    const SyncStatusPill &windowPill =
        *view.detail()->findChild<SyncStatusPill *>(QString(), Qt::FindDirectChildrenOnly);
    // A failed ASSERT returns from the test at once. The guard still puts the shared status back
    // to online, so the tests that follow do not start offline.
    const auto offline = qScopeGuard([&] { shown.reportOnline(); });
    for (const auto &sheet : sheets) {
        SCOPED_TRACE(sheet.name);
        // Held in a QPointer because the sheet deletes itself after closing; the wait at the end
        // of the loop ends when this turns null.
        const QPointer<QDialog> open = sheet.open();
        ASSERT_TRUE(open);
        auto *pill = open->findChild<SyncStatusPill *>();
        ASSERT_NE(pill, nullptr);
        shown.reportOffline();
        // Visible is not enough, as the pill may not have its full height yet. In place it is 8
        // pixels higher than its size hint, so a hint of 24 would mean a height of 32; the space
        // it takes is measured after that.
        ASSERT_TRUE(QTest::qWaitFor(
            [&] { return pill->isVisible() && pill->height() == 8 + pill->sizeHint().height(); }, 5000));
        EXPECT_EQ(pill->content(), windowPill.content());
        EXPECT_FALSE(windowPill.isVisible()) << "the window's own pill gives way to the sheet's";
        const QDir folder(QDir::current().filePath(QStringLiteral("screenshots")));
        QDir().mkpath(folder.path());
        open->grab().save(folder.filePath(
            QStringLiteral("sheet-offline-pill-%1.png").arg(QString::fromUtf8(sheet.name).replace(u' ', u'-'))));
        QCoreApplication::processEvents();
        // All rectangles are mapped to the sheet's coordinates, since geometry() is relative to
        // each widget's own parent and could not be compared across nested widgets.
        const QRect room(pill->mapTo(open, QPoint(0, 0)), pill->size());
        // Left out are the pill itself, widgets that are windows, hidden ones, and those that
        // contain the pill and so overlap it by nature. Visible child widgets of the pill are not
        // left out: giving it one would make this check fail.
        for (const QWidget *widget : open->findChildren<QWidget *>()) {
            if (widget != pill && !widget->isWindow() && widget->isVisible() && !widget->isAncestorOf(pill)) {
                EXPECT_FALSE(QRect(widget->mapTo(open, QPoint(0, 0)), widget->size()).intersects(room))
                    << "the pill covers " << widget->metaObject()->className();
            }
        }

        open->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !open; }, 5000));
        EXPECT_TRUE(windowPill.isVisible()) << "with the sheet gone, the window's pill shows again";
        // Back online before the next round, so that the next sheet also opens with the server
        // there and its pill has to appear while the sheet is already open.
        shown.reportOnline();
    }
}

// "Neues Projekt", opened online or while the server is away and kept open through the outage or the
// return: its fields stand where they stood in every phase, the pill shows on the headline's row while
// the server is away, and once it is back no room is kept above the headline.
TEST(MainViewChrome, TheNewProjectFormStaysPutThroughAnOutage)
{
    const KeldoraTest::MotionScope still(false);
    OfflineModel model;
    KeldoraKit::ConnectivityStatus &shown = KeldoraKit::ConnectivityStatus::shared();
    const auto online = qScopeGuard([&] { shown.reportOnline(); });
    MainView view(*model);
    view.resize(1280, 800);
    view.show();
    const QDir folder(QDir::current().filePath(QStringLiteral("screenshots")));
    QDir().mkpath(folder.path());
    for (const bool openedOffline : {false, true}) {
        SCOPED_TRACE(openedOffline ? "opened offline" : "opened online");
        // The status is set before the sheet is asked for, so that the sheet is built in that
        // state and does not change to it afterwards.
        openedOffline ? shown.reportOffline() : shown.reportOnline();
        model->setNewItem(NewItem::project);
        const QPointer<QDialog> sheet = view.createSheet();
        ASSERT_TRUE(sheet);
        auto *pill = sheet->findChild<SyncStatusPill *>();
        ASSERT_NE(pill, nullptr);
        const QLabel *headline = nullptr;
        // The headline is recognised by its text being the window title. Labels that do not match
        // leave the pointer as it is, and if several match, the last one counts.
        for (const QLabel *label : sheet->findChildren<QLabel *>())
            headline = label->text() == sheet->windowTitle() ? label : headline;
        ASSERT_NE(headline, nullptr);
        // Where every field of the form stands, by its place among the sheet's widgets.
        const auto fields = [&] {
            QList<QRect> rects;
            for (const QWidget *widget : sheet->findChildren<QWidget *>()) {
                // The pill and the headline take turns on one row, so they are left out of the
                // comparison. Other visible widgets count, and as lists of different length are
                // unequal, one that appears or vanishes also fails it.
                if (widget != pill && widget != headline && !widget->isWindow() && widget->isVisible())
                    rects.append(QRect(widget->mapTo(sheet.data(), QPoint()), widget->size()));
            }
            return rects;
        };
        std::optional<QList<QRect>> first;
        // The third phase returns to the first: opened online, the phases are online, offline,
        // online; opened offline, they are offline, online, offline. This way both the change and
        // the way back are compared with the form as it opened.
        for (const bool offline : {openedOffline, !openedOffline, openedOffline}) {
            SCOPED_TRACE(offline ? "server away" : "server there");
            offline ? shown.reportOffline() : shown.reportOnline();
            ASSERT_TRUE(QTest::qWaitFor([&] { return pill->isVisible() == offline; }, 5000));
            // The pill's visibility can change before the layout has followed, so the positions
            // below are read after this wait.
            ASSERT_TRUE(KeldoraTest::layoutsHoldStill(*sheet));
            EXPECT_EQ(headline->isVisible(), !offline) << "the headline gives way to the pill";
            // The row is measured in both phases, also while the headline is hidden. The hidden
            // label therefore has to keep its place in the layout; if it gave it up, the fields
            // below would move up.
            const QRect row(headline->mapTo(sheet.data(), QPoint()), headline->size());
            EXPECT_EQ(row.top(), sheet->layout()->contentsMargins().top()) << "room kept above the headline";
            if (offline) {
                // The pill's widget has spare height above its visible part, so the capsule is
                // taken from the bottom: with a height of 32 and a hint of 24 it starts at 8.
                // Comparing the whole widget would count the empty space as well.
                const QRect capsule(pill->mapTo(sheet.data(), QPoint(0, pill->height() - pill->sizeHint().height())),
                                    pill->sizeHint());
                EXPECT_TRUE(row.contains(capsule)) << "the pill lies on the headline's row";
            }
            // The first phase supplies the positions, the two later ones are held against them.
            // They are taken anew for each way of opening, so the two ways are not compared with
            // each other.
            if (!first) {
                first = fields();
                // As it opened, with the pill there from the start (one that arrives later fades in).
                sheet->grab().save(folder.filePath(
                    QStringLiteral("new-project-%1.png").arg(openedOffline ? u"opened-offline" : u"opened-online")));
            } else {
                EXPECT_EQ(fields(), *first) << "the form moved";
            }
        }
        // Closing a visible QDialog rejects it, and a rejected create sheet sets the model's kind
        // back to none. The next round can then ask for a project again and gets a new sheet.
        sheet->close();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !sheet; }, 5000));
    }
}

TEST(MainViewNavigation, SidebarFollowsTheModel)
{
    OfflineModel model;
    MainView view(*model);
    const SectionList &sections = *view.sidebar()->sections();
    // A section the list does not offer has no row at all, and row() answers nullptr for it; the
    // admin section is such a one with this model.
    EXPECT_EQ(sections.row(SidebarItem::admin), nullptr);
    // Both directions are checked: a click on a row sets the model's section, and a section set in
    // the model moves the highlight without a click.
    sections.row(SidebarItem::contacts)->click();
    EXPECT_EQ(model->section(), SidebarItem::contacts);
    model->setSection(SidebarItem::calendar);
    EXPECT_TRUE(sections.row(SidebarItem::calendar)->isActive());
    EXPECT_FALSE(sections.row(SidebarItem::contacts)->isActive());
}

TEST(MainViewSheets, CreateSheetFollowsTheKindAndHandsItBack)
{
    OfflineModel model;
    MainView view(*model);
    EXPECT_EQ(view.createSheet(), nullptr);

    model->setNewItem(NewItem::invoice);
    QPointer<QDialog> offer = view.createSheet();
    ASSERT_TRUE(offer);
    EXPECT_EQ(offer->windowTitle(), QStringLiteral("Neues Angebot"));

    model->setNewItem(NewItem::project); // another kind replaces the sheet
    QPointer<QDialog> project = view.createSheet();
    ASSERT_TRUE(project);
    // If the old sheet is already deleted its QPointer is null, and the comparison still holds.
    EXPECT_NE(project, offer);
    EXPECT_EQ(project->windowTitle(), QStringLiteral("Neues Projekt"));
    EXPECT_EQ(model->newItem(), NewItem::project); // replacing hands nothing back

    // Rejecting the sheet clears the kind in the model, unlike the replacement above. If replacing
    // cleared it too, the kind just asked for would be lost.
    project->reject();
    EXPECT_EQ(model->newItem(), std::nullopt);
    EXPECT_EQ(view.createSheet(), nullptr);
}

// The data import the "Neu" menu offers opens the import wizard for contacts.
TEST(MainViewSheets, TheDataImportOpensTheWizardForContacts)
{
    OfflineModel model;
    // This is the free function, not the window's createSheet(). It is given no parent, so the
    // test owns the dialog and deletes it through the unique_ptr.
    const std::unique_ptr<QDialog> sheet(createSheet(NewItem::dataImport, *model, nullptr));
    const auto *wizard = qobject_cast<ImportWizardSheet *>(sheet.get());
    ASSERT_TRUE(wizard);
    EXPECT_EQ(wizard->wizard().entity(), QStringLiteral("contact"));
    EXPECT_EQ(wizard->closeButton()->text(), QStringLiteral("Abbrechen"));
    // Nothing has been chosen in the new wizard, so there is nothing to import yet.
    EXPECT_FALSE(wizard->importButton()->isEnabled());
}

TEST(MainViewSheets, OverlayFlagsOpenSheetsAndClosingClearsThem)
{
    OfflineModel model;
    model->setShown(Overlay::shortcuts, true); // asked for before the window was there
    MainView view(*model);
    QDialog *shortcuts = view.shortcutsSheet();
    ASSERT_NE(shortcuts, nullptr);
    EXPECT_EQ(shortcuts->width(), 420);
    // The sheet is closed here by accepting it, in the create sheet's test by rejecting it; either
    // way the model has to learn that it is gone.
    shortcuts->accept();
    EXPECT_FALSE(model->isShown(Overlay::shortcuts));

    view.topBar()->assistantButton()->click();
    ASSERT_NE(view.assistantSheet(), nullptr);
    // The sheet must be gone from the window as soon as the call returns, since no events are
    // processed before the next check.
    model->setShown(Overlay::ai, false); // the model closes it as well
    EXPECT_EQ(view.assistantSheet(), nullptr);

    view.topBar()->searchButton()->click();
    // The search button is checked by its flag alone; this test does not look for a sheet behind
    // it.
    EXPECT_TRUE(model->isShown(Overlay::spotlight));
}

TEST(MainViewSheets, NewMenuSetsKindsOrOpensTheForms)
{
    OfflineModel model;
    MainView view(*model);
    const QMenu &menu = *view.topBar()->newMenu();
    EXPECT_EQ(texts(menu.actions()),
              (QStringList{QStringLiteral("Neues Projekt"), QStringLiteral("Neuer Kontakt"),
                           QStringLiteral("Angebot / Rechnung"), QStringLiteral("Formular"), QStringLiteral("Termin"),
                           QStringLiteral("Import")}));
    // "Termin" sets a kind for the create sheet, while "Formular" leads to the forms section. The
    // menu's entries therefore do not all end in the model's newItem().
    KeldoraTest::choose(*actionNamed(menu, QStringLiteral("Termin")));
    EXPECT_EQ(model->newItem(), NewItem::appointment);
    KeldoraTest::choose(*actionNamed(menu, QStringLiteral("Formular")));
    EXPECT_EQ(model->section(), SidebarItem::forms);
}

TEST(MainViewSheets, SettingsRequestsShareOneWindow)
{
    OfflineModel model;
    MainView view(*model);
    EXPECT_EQ(view.settingsWindow(), nullptr);
    // The signal is emitted in the sidebar's name, so the test covers the window's answer to it
    // and not the control that sends it.
    Q_EMIT view.sidebar()->settingsRequested();
    const QPointer<QWidget> first = view.settingsWindow();
    ASSERT_NE(first, nullptr);
    EXPECT_TRUE(first->isVisible());
    EXPECT_EQ(first->windowTitle(), QStringLiteral("Einstellungen"));
    Q_EMIT view.sidebar()->settingsRequested();
    EXPECT_EQ(view.settingsWindow(), first);

    first->close(); // gone with its window
    // close() merely schedules the deletion. Qt leaves such events waiting when posted events are
    // sent without naming their type, so they are sent here explicitly, for all objects, before
    // the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(first, nullptr);
    EXPECT_EQ(view.settingsWindow(), nullptr);

    // The menu's request, through the model: opened, and the request taken back.
    model->setShown(AppModel::Overlay::settings, true);
    ASSERT_NE(view.settingsWindow(), nullptr);
    EXPECT_TRUE(view.settingsWindow()->isVisible());
    EXPECT_FALSE(model->isShown(AppModel::Overlay::settings));
}

TEST(MainViewSheets, SettingsAskedForBeforeTheWindowOpenOnceItShows)
{
    OfflineModel model;
    model->setShown(AppModel::Overlay::settings, true); // chosen on the sign-in screen
    MainView view(*model);
    // The window handles the waiting request while it is built, so the settings exist right after
    // the constructor and the flag is already cleared.
    ASSERT_NE(view.settingsWindow(), nullptr);
    EXPECT_FALSE(model->isShown(AppModel::Overlay::settings));
}

TEST(MainViewSheets, WithoutItsLibraryTheSettingsAreRefusedWithAReason)
{
    OfflineModel model;
    QStringList alerts;
    // The handler replaces the message box and stores title and text joined by "|". It refers to a
    // local list, so it has to be removed again before the test ends.
    UI::Alerts::install([&](const QString &title, const QString &text) { alerts.append(title + u'|' + text); });
    EXPECT_EQ(Keldora::settingsWindow(nullptr, *model, nullptr), nullptr);
    UI::Alerts::install({});
    // The whole list is compared, which also shows that the refusal gives exactly one message.
    EXPECT_EQ(alerts,
              QStringList{QStringLiteral("Nicht möglich|Die Einstellungen können nicht geöffnet werden, weil ein "
                                         "Teil von Keldora fehlt oder beschädigt ist. Eine erneute Installation "
                                         "von Keldora behebt das.")});
}

TEST(ShortcutList, TwentyRowsInAFixedWidth)
{
    const QList<ShortcutsSheet::Row> rows = MainView::shortcutRows();
    // An ASSERT, because the checks below read rows by index: index 13 is the fourteenth row and
    // must exist.
    ASSERT_EQ(rows.size(), 20);
    EXPECT_EQ(rows.first().label, QStringLiteral("Dashboard"));
    // The rows keep their keys in Mac signs; desktopKeys(), tested further down, turns such signs
    // into the names used on the desktop.
    EXPECT_EQ(rows.at(13).keys, QStringLiteral("⇧⌘R"));
    EXPECT_EQ(rows.last().label, QStringLiteral("Tastenkürzel"));
    const ShortcutsSheet full(rows);
    const ShortcutsSheet short_(rows.mid(0, 2));
    EXPECT_EQ(full.width(), 420);
    EXPECT_EQ(short_.width(), 420);
    EXPECT_GT(full.height(), short_.height());
}

// Each label of `sheet` holds its text: its one line, or its lines at its width.
void expectLinesWhole(const QWidget &sheet)
{
    for (const QLabel *label : sheet.findChildren<QLabel *>()) {
        // Asked relative to the sheet, so labels hidden on purpose are skipped, while the others
        // are checked even if the sheet itself is not on screen.
        if (!label->isVisibleTo(&sheet))
            continue;
        // A wrapping label can break to fit its width, so its width is no requirement (0) and the
        // height it needs at that width counts. Two lines of 16 pixels need 32, and a label 20
        // high would fail. A label on one line needs its full size hint.
        const QSize needed = label->wordWrap() ? QSize(0, label->heightForWidth(label->width())) : label->sizeHint();
        EXPECT_LE(needed.width(), label->width()) << label->text().toStdString();
        EXPECT_LE(needed.height(), label->height()) << label->text().toStdString();
    }
}

TEST(ShortcutList, EveryLineShownWhole)
{
    ShortcutsSheet sheet(MainView::shortcutRows());
    sheet.show();
    // Label sizes are final once the layout has run. The waiting layout requests are sent
    // directly, which does not depend on other events.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    expectLinesWhole(sheet);
}

// Every name whole, a long one on two lines, also as "Hilfe → Tastenkürzel" opens the sheet over the
// window, headed by the window's pill.
TEST(ShortcutList, EveryLineShownWholeOverTheWindow)
{
    OfflineModel model;
    MainView view(*model);
    view.resize(1024, 700);
    view.show();
    model->setShown(Overlay::shortcuts, true);
    QCoreApplication::processEvents();
    QDialog *sheet = view.shortcutsSheet();
    ASSERT_NE(sheet, nullptr);
    // Over the window the sheet may be laid out more than once, so the labels are measured after
    // its layouts have settled.
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(*sheet));
    expectLinesWhole(*sheet);
    sheet->reject();
}

TEST(ShortcutList, KeysAsTheDesktopNamesThem)
{
    // In "⇧⌘R" the shift sign comes first, yet the result is "Strg+Umschalt+R": the order changes
    // along with the names. A key without a special sign, such as the comma, is kept as it is.
    const std::pair<const char16_t *, const char16_t *> cases[] = {
        {u"⌘1", u"Strg+1"}, {u"⇧⌘R", u"Strg+Umschalt+R"}, {u"⌘⌫", u"Strg+Rücktaste"}, {u"⌘,", u"Strg+,"}};
    for (const auto &[keys, shown] : cases)
        EXPECT_EQ(ShortcutsSheet::desktopKeys(keys), QStringView(shown));
}

// The menu commands on a plain main window, without MainView. Nothing opens sheets in answer to
// the flags here, so these tests check the model, the menu entries and the recorded addresses.
class MenuCommands : public testing::Test {
protected:
    MenuCommands()
        : m_commands(*m_model, m_updater, *m_window.menuBar(), [this](const QUrl &url) {
            // Addresses are recorded instead of opened, so no browser starts. Returning true
            // reports to the commands that opening worked.
            m_opened << url;
            return true;
        })
    {
    }
    QMenu &menu(const char *title) { return *menuNamed(*m_window.menuBar(), QString::fromUtf8(title)); }
    QAction &action(const char *menuTitle, const char *text)
    {
        // The wanted text is added to the failure message, because this line is the same for all
        // the tests that call it.
        QAction *found = actionNamed(menu(menuTitle), QString::fromUtf8(text));
        EXPECT_NE(found, nullptr) << text;
        return *found;
    }

    OfflineModel m_model;
    QNetworkAccessManager m_network;
    AppUpdater m_updater{&m_network, QUrl(), {}};
    QMainWindow m_window;
    QList<QUrl> m_opened;
    // Declared last on purpose: members are built in the order of declaration and destroyed in
    // reverse, so the model, updater, window and list of addresses exist for as long as the
    // commands that refer to them.
    AppCommands m_commands;
};

TEST_F(MenuCommands, MenusInTheirOrder)
{
    EXPECT_EQ(texts(m_window.menuBar()->actions()),
              (QStringList{QStringLiteral("Keldora"), QStringLiteral("Datei"), QStringLiteral("Bearbeiten"),
                           QStringLiteral("Gehe zu"), QStringLiteral("Hilfe")}));
    EXPECT_EQ(
        texts(menu("Hilfe").actions()),
        (QStringList{QStringLiteral("Support"), QStringLiteral("Dokumentation"), QStringLiteral("Funktionswünsche"),
                     QStringLiteral("Neuigkeiten"), QStringLiteral("Tastenkürzel")}));
    EXPECT_EQ(action("Hilfe", "Tastenkürzel").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Slash));
    EXPECT_EQ(action("Datei", "Aktualisieren").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_R));
    EXPECT_EQ(action("Bearbeiten", "Suchen …").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_K));
    const QStringList application = texts(menu("Keldora").actions());
    EXPECT_EQ(application,
              (QStringList{QStringLiteral("Nach Updates suchen …"), QStringLiteral("Einstellungen …"),
                           QStringLiteral("Abmelden …"), QStringLiteral("Beenden")}));
    EXPECT_EQ(action("Keldora", "Einstellungen …").shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
}

TEST_F(MenuCommands, GoMenuListsTheSectionsWithTheirShortcuts)
{
    QStringList titles = texts(m_commands.goMenu()->actions());
    EXPECT_EQ(titles.size(), 10);
    EXPECT_FALSE(titles.contains(QStringLiteral("Plattform")));
    const QList<QAction *> actions = m_commands.goMenu()->actions();
    // The shortcuts count from 1 and the list from 0, so index 3 has Ctrl+4. The digits 1 to 9 do
    // not reach the tenth entry at index 9, which has no shortcut.
    EXPECT_EQ(actions.at(3)->shortcut(), QKeySequence(QStringLiteral("Ctrl+4")));
    EXPECT_TRUE(actions.at(9)->shortcut().isEmpty()); // "Vorlagen"

    m_model->setSection(SidebarItem::contacts);
    m_model->setPath({Route::contact(5)});
    KeldoraTest::choose(*actions.at(3)); // the same section keeps the pushed screen
    EXPECT_EQ(m_model->path().size(), 1);
    // Index 1 is another section, so the pushed contact is dropped along with the change.
    KeldoraTest::choose(*actions.at(1));
    EXPECT_EQ(m_model->section(), SidebarItem::projects);
    EXPECT_TRUE(m_model->path().isEmpty());
}

TEST_F(MenuCommands, SignOutOnlyWhileSignedIn)
{
    QAction &signOut = *m_commands.signOutAction();
    // Being offline counts as not signed in here: signing out is offered in the signedIn state and
    // in none of these three.
    for (const auto status : {AppModel::Status::loading, AppModel::Status::signedOut, AppModel::Status::offline}) {
        m_model->setStatus(status);
        EXPECT_FALSE(signOut.isEnabled());
    }
    m_model->setStatus(AppModel::Status::signedIn);
    EXPECT_TRUE(signOut.isEnabled());
}

TEST_F(MenuCommands, FlagsCounterAndPages)
{
    // The count is compared with its value just before, so the test does not depend on how many
    // changes the model has already counted.
    const qint64 before = m_model->changeCount();
    KeldoraTest::choose(action("Datei", "Aktualisieren"));
    EXPECT_EQ(m_model->changeCount(), before + 1);

    QAction &search = action("Bearbeiten", "Suchen …");
    KeldoraTest::choose(search);
    EXPECT_TRUE(m_model->isShown(Overlay::spotlight));
    // The search entry is a switch: the same entry opens the search and closes it again.
    KeldoraTest::choose(search);
    EXPECT_FALSE(m_model->isShown(Overlay::spotlight));

    KeldoraTest::choose(action("Bearbeiten", "Keldo AI"));
    EXPECT_TRUE(m_model->isShown(Overlay::ai));
    KeldoraTest::choose(action("Keldora", "Einstellungen …"));
    EXPECT_TRUE(m_model->isShown(Overlay::settings));
    KeldoraTest::choose(action("Hilfe", "Support"));
    EXPECT_TRUE(m_model->isShown(Overlay::support));
    KeldoraTest::choose(action("Hilfe", "Tastenkürzel"));
    EXPECT_TRUE(m_model->isShown(Overlay::shortcuts));
    KeldoraTest::choose(*m_commands.newsAction());
    EXPECT_TRUE(m_model->isShown(Overlay::news));

    m_model->setSection(SidebarItem::contacts);
    KeldoraTest::choose(action("Hilfe", "Dokumentation"));
    // The documentation goes by the last screen pushed: with contact 3 and project 4 on the path,
    // the project decides and the contact plays no part. The call before it had an empty path, so
    // the section alone decides.
    m_model->setPath({Route::contact(3), Route::project(4)});
    KeldoraTest::choose(action("Hilfe", "Dokumentation"));
    KeldoraTest::choose(action("Hilfe", "Funktionswünsche"));
    // The list is compared in order and in full, so the entries chosen earlier in this test must
    // not have opened an address.
    EXPECT_EQ(m_opened,
              (QList<QUrl>{HelpLinks::docs(SidebarItem::contacts, std::nullopt),
                           HelpLinks::docs(SidebarItem::contacts, Route::project(4)), HelpLinks::roadmap()}));
}

TEST_F(MenuCommands, NewsItemMarksUnreadNews)
{
    QAction &news = *m_commands.newsAction();
    EXPECT_TRUE(news.icon().isNull());
    m_model->setNewsUnread(true);
    // The mark is an icon alone. The text stays unchanged, so lookups by text, like those in these
    // tests, keep working while news is unread.
    EXPECT_EQ(news.text(), QStringLiteral("Neuigkeiten"));
    EXPECT_FALSE(news.icon().isNull());
    const QImage dot = news.icon().pixmap(16).toImage();
    // In a picture 16 pixels wide, (8, 8) lies in the middle and has to be filled, while (1, 1)
    // lies in the corner and has to be transparent: together they show a round dot and not a
    // filled square.
    EXPECT_EQ(dot.pixelColor(8, 8), QColor(255, 59, 48));
    EXPECT_EQ(dot.pixelColor(1, 1).alpha(), 0);
    m_model->setNewsUnread(false);
    EXPECT_TRUE(news.icon().isNull());
}

// A section left gives its memory back once the sidebar rests: a quick run through three sections
// releases once, not three times, and the next change releases again.
TEST(MemoryRelease, ReleasesOnceTheSectionsRest)
{
    OfflineModel model;
    int releases = 0;
    // The callback counts instead of releasing memory. The counter is declared before this object
    // and so outlives it.
    const MemoryRelease release(*model, std::chrono::milliseconds(50), [&releases] { ++releases; });
    for (const SidebarItem item : {SidebarItem::projects, SidebarItem::inbox, SidebarItem::contacts})
        model->setSection(item);
    // No events are processed during the three changes, so a timer cannot fire in between. The
    // count is 0 here even on a machine that takes longer than the 50 milliseconds.
    EXPECT_EQ(releases, 0);
    EXPECT_TRUE(QTest::qWaitFor([&] { return releases == 1; }, 5000));
    // A release the quick run still had waiting would come before that of the next change.
    model->setSection(SidebarItem::tasks);
    EXPECT_TRUE(QTest::qWaitFor([&] { return releases >= 2; }, 5000));
    EXPECT_EQ(releases, 2);
}

} // namespace
