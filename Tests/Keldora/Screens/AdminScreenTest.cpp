// The platform's console against the stand-in server, signed in as its super admin: the workspace
// list with its detail and every change a workspace can undergo, the banners and the deletion requests
// and the logs. How the console and a banner show in the window is the shell's
// (Shell/ScreensInWindowTest.cpp).
#include "AdminConsoleFixture.h"
#include "Support/Printers.h"

#include "Screens/Admin/AdminBannersView.h"
#include "Screens/Admin/AdminCalls.h"
#include "Screens/Admin/AdminDeletionRequestsView.h"
#include "Screens/Admin/AdminLogsView.h"
#include "Screens/Admin/AdminTenantDetailView.h"
#include "Screens/Admin/AdminTenantsView.h"
#include "Screens/Admin/AdminView.h"
#include "Screens/Admin/BannerSheet.h"
#include "Screens/Admin/FigureTile.h"
#include "Screens/Admin/LogTableModel.h"
#include "UI/SegmentedPicker.h"
#include "Screens/Admin/TenantTableModel.h"
#include "UI/Card.h"
#include "UI/Desktop.h"
#include "UI/Loadable.h"
#include "UI/Prompts.h"
#include "UI/RichTextEdit.h"
#include "UI/RichTextField.h"

#include "Database.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Admin.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QPointer>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>

#include <gtest/gtest.h>

using namespace Keldora;
using KeldoraTest::await;
using KeldoraTest::SignedInModel;
using KeldoraTest::StandInServer;
using namespace KeldoraTest::AdminConsole;

namespace {

// Drives the console through its own widgets against a running server, and checks both what the
// screen shows and what reached the server. Each test builds a console, waits until its tab is
// loaded and then acts. The changes run asynchronously, so a result is read only after a wait of
// up to ten seconds. A reload may replace the detail of a workspace, so the tests fetch it again
// after a change. Dialogs are answered by handlers that are installed for the whole program, so
// only one set of answers per kind can be active at a time.
const QString otherWorkspaceOwner = QStringLiteral("lena@lichtblick-hochzeiten.de");

// Answers the text prompts in order; none left means cancelled.
class PromptAnswers {
public:
    explicit PromptAnswers(QList<std::optional<QString>> answers)
        : m_answers(std::move(answers))
    {
        // The handler keeps a pointer to this object, so the object must stay in place while
        // prompts can appear. That is why copying is ruled out.
        UI::Prompts::install([this](const UI::Prompts::Question &question) -> std::optional<QString> {
            // The title is noted even when no answer is left, so the list also shows the question
            // at which the dialog was cancelled.
            asked.append(question.title);
            // An entry may itself be empty, which cancels at exactly that question; running out of
            // entries has the same effect.
            return m_answers.isEmpty() ? std::nullopt : m_answers.takeFirst();
        });
    }
    // Clears the handler and does not bring back an earlier one, so two of these objects must not
    // be nested.
    ~PromptAnswers() { UI::Prompts::install({}); }
    PromptAnswers(const PromptAnswers &) = delete;
    PromptAnswers &operator=(const PromptAnswers &) = delete;

    QStringList asked;

private:
    QList<std::optional<QString>> m_answers;
};

// Answers the destructive confirmations in order.
class ConfirmAnswers {
public:
    explicit ConfirmAnswers(QList<bool> answers)
        : m_answers(std::move(answers))
    {
        UI::Alerts::installConfirm([this](const QString &message, const QString &, const QString &) {
            asked.append(message);
            // With no answer left, the question is declined, so an unforeseen confirmation can
            // never delete anything. The emptiness is tested first because takeFirst needs an
            // entry.
            return !m_answers.isEmpty() && m_answers.takeFirst();
        });
    }
    // Removes the handler before the object it points to is gone. As with the prompts, an earlier
    // handler is not restored.
    ~ConfirmAnswers() { UI::Alerts::installConfirm({}); }
    ConfirmAnswers(const ConfirmAnswers &) = delete;
    ConfirmAnswers &operator=(const ConfirmAnswers &) = delete;

    QStringList asked;

private:
    QList<bool> m_answers;
};

// The recipients of the outbox's mails, oldest first.
QStringList outboxRecipients(const StandInServer &server)
{
    // Opens the server's database file directly, so the mails are seen as stored and not as the
    // program reports them.
    KeldoraServer::Database database(server.databasePath());
    auto rows = database.prepare("SELECT recipient FROM outbox ORDER BY id");
    QStringList recipients;
    while (rows.step())
        recipients.append(rows.text(0));
    return recipients;
}

// Whether `email` can sign in with the demo password; the refusal's status otherwise.
qint64 signInStatus(SignedInModel &model, const QString &email)
{
    // A token store of its own keeps this sign-in apart from the session of the admin, who stays
    // signed in.
    auto tokens = std::make_shared<KeldoraKit::MemoryTokenStore>();
    try {
        await(model.parts().authClient(model.server().apiBase(), tokens)->login(email, StandInServer::demoPassword));
        // Stands for any login that returns without an error; the number is not read from the
        // reply. Errors that are not the kit's own leave the function and fail the test.
        return 200;
    } catch (const KeldoraKit::APIError &error) {
        return error.status();
    }
}

// Waits until the list holds a workspace named `name` (or none, when `present` is false).
bool listed(AdminTenantsView &list, const QString &name, bool present = true)
{
    return QTest::qWaitFor(
        [&] {
            // Looks at all loaded workspaces and not at the filtered rows, so text left in the
            // search field cannot hide the one waited for.
            const auto &all = list.tenants().tenants();
            // One comparison serves both directions: the wait ends when being in the list equals
            // `present`. A wait for a name to vanish ends at once if the name is not there.
            return present == std::any_of(all.begin(), all.end(), [&](const auto &t) { return t.companyName == name; });
        },
        10'000);
}

TEST(AdminScreen, WorkspacesWithTheirDetailAndChanges)
{
    Console fixture;
    // Without a session no tab can load, and every later wait would run to its end.
    ASSERT_TRUE(fixture.model.signedIn);
    SignedInModel &model = fixture.model;
    AdminView &console = fixture.view;
    EXPECT_EQ(console.tab(), u"Workspaces");
    AdminTenantsView *list = tenantsOf(console);
    ASSERT_TRUE(list);
    ASSERT_TRUE(shown(list->loader()));
    EXPECT_EQ(list->detail(), nullptr) << "nothing is focused at first";

    // The figures are the server's.
    const auto stats = await(model->api().adminStats(Operations::AdminStats::Input{})).ok().body.json().result;
    // Checked before the two tiles are taken by index.
    ASSERT_EQ(list->figureTiles().size(), 2);
    EXPECT_EQ(qobject_cast<FigureTile *>(list->figureTiles().at(0))->valueLabel()->text(),
              QString::number(stats.tenantCount));
    EXPECT_EQ(qobject_cast<FigureTile *>(list->figureTiles().at(1))->valueLabel()->text(),
              QString::number(stats.newThisMonth));
    const qsizetype all = list->tenants().tenants().size();
    EXPECT_EQ(all, stats.tenantCount);
    // Both places carry the same marker, so the one argument fills both: with nothing filtered, as
    // many workspaces are shown as exist.
    EXPECT_EQ(list->countLabel()->text(), QStringLiteral("%1 von %1").arg(all));

    // Search and filter narrow the table; the reset brings everything back.
    list->searchField()->setText(QStringLiteral("LICHTBLICK"));
    EXPECT_EQ(list->tenants().rows().size(), 2); // the studio and its owner's second workspace
    EXPECT_TRUE(list->resetButton()->isVisibleTo(list));
    // Found by the stored key and not by the label. Search and status apply together, and neither
    // of the two hits is blocked, so the table is empty.
    list->statusPicker()->setCurrentIndex(list->statusPicker()->findData(QStringLiteral("gesperrt")));
    EXPECT_TRUE(list->tenants().rows().isEmpty());
    // One click must clear both the text and the status, or the full count would not come back.
    list->resetButton()->click();
    EXPECT_EQ(list->tenants().rows().size(), all);
    EXPECT_FALSE(list->resetButton()->isVisibleTo(list));

    // The studio's detail: its users, its sign-ins and its log.
    AdminTenantDetailView *detail = openWorkspace(*list, QStringLiteral("Studio Lichtblick"));
    ASSERT_TRUE(detail);
    // Selecting the row has also told the console which workspace is in focus, which the later
    // steps rely on to find the renamed one.
    EXPECT_EQ(console.focusTenant(), detail->tenant().id);
    EXPECT_GE(detail->resetButtons().size(), 3);
    const QStringList titles = [&] {
        QStringList texts;
        for (const UI::Card *card : detail->findChildren<UI::Card *>())
            texts.append(card->titleLabel()->text());
        return texts;
    }();
    EXPECT_TRUE(titles.contains(QStringLiteral("Login-Historie")));
    EXPECT_TRUE(titles.contains(QStringLiteral("Protokoll dieses Workspaces")));
    // The heading ends with the number of users, so only its beginning is compared.
    EXPECT_TRUE(std::any_of(titles.begin(), titles.end(), [](const QString &t) { return t.startsWith(u"Zugänge ("); }));
    EXPECT_TRUE(KeldoraTest::saveScreenshot(console, QStringLiteral("admin-workspaces-1280x800")));
    console.resize(1024, 700);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(console, QStringLiteral("admin-workspaces-1024x700")));

    // The support session opens the stand-in's one-time hand-off address in the browser.
    QList<QUrl> opened;
    // The handler takes the place of the browser and writes into a local list. It is removed again
    // below, before that list goes out of scope.
    UI::Desktop::install([&](const QUrl &url) {
        opened.append(url);
        return true;
    });
    detail->openSupportSession();
    // The address has to come from the server first, so nothing is opened yet when the call above
    // returns.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !opened.isEmpty(); }, 10'000));
    UI::Desktop::install({});
    EXPECT_EQ(opened.constFirst().path(), QStringLiteral("/web/uebergabe"));
    EXPECT_EQ(opened.constFirst().host(), model.server().server().host());

    // A reset mail: the button waits for its request, and the mail is in the outbox.
    const qsizetype mailsBefore = outboxRecipients(model.server()).size();
    // Becomes null if a reload deletes the button, and the wait below then counts that as finished
    // instead of reading a dead object.
    const QPointer<QPushButton> reset = detail->resetButtons().constFirst();
    reset->click();
    EXPECT_FALSE(reset->isEnabled()) << "a second click sends nothing while the first runs";
    // A click on a disabled button does nothing, so the number of requests sent stays at one after
    // two clicks.
    reset->click();
    EXPECT_EQ(model.parts().network().sent(QStringLiteral("admin.sendPasswordReset")), 1);
    // The server writes the mail before it answers, and the answer enables the button again.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reset || reset->isEnabled(); }, 10'000));
    // Read only after the button is free again. The mails are sorted by id, so the last one is the
    // new one.
    const QStringList mails = outboxRecipients(model.server());
    EXPECT_EQ(mails.size(), mailsBefore + 1);
    EXPECT_TRUE(mails.constLast().endsWith(u"@studio-lichtblick.de")) << mails.constLast().toStdString();

    // Create a workspace; cancelling any prompt sends nothing.
    {
        // Gives a name and cancels at the second question. The count further down would be too
        // high if this attempt had created a workspace.
        PromptAnswers cancelled({QStringLiteral("Probe Studio"), std::nullopt});
        list->create();
    }
    {
        PromptAnswers answers(
            {QStringLiteral("Probe Studio"), QStringLiteral("Ina Probe"), QStringLiteral("ina@probe.example")});
        // Puts all its questions before it returns, so they can be compared right away. The new
        // workspace shows up only after the wait below.
        list->create();
        EXPECT_EQ(
            answers.asked,
            (QStringList{QStringLiteral("Name des Workspaces"), QStringLiteral("Name der Inhaberin / des Inhabers"),
                         QStringLiteral("E-Mail der Inhaberin / des Inhabers")}));
    }
    ASSERT_TRUE(listed(*list, QStringLiteral("Probe Studio")));
    // One more and not two: the cancelled attempt left nothing behind.
    EXPECT_EQ(list->tenants().tenants().size(), all + 1);

    // Rename it, keeping its short name.
    detail = openWorkspace(*list, QStringLiteral("Probe Studio"));
    ASSERT_TRUE(detail);
    // Copied now, because the detail may be replaced once the rename is done.
    const QString slug = detail->tenant().slug;
    {
        // The first answer is the new name, the second cancels the question for the short name.
        // That does not cancel the rename; it only leaves the short name as it was.
        PromptAnswers answers({QStringLiteral("Probe Atelier"), std::nullopt});
        detail->rename();
    }
    ASSERT_TRUE(listed(*list, QStringLiteral("Probe Atelier")));
    // The focus goes by id, so it still points to the same workspace under its new name.
    const auto renamed = *list->tenants().tenant(*console.focusTenant());
    EXPECT_EQ(renamed.slug, slug);

    // A reload may replace the detail while its prompt waits: the rename still goes to the workspace
    // it asked about, and nothing of the replaced detail is read afterwards.
    {
        // A guarded pointer, because the object is deleted while its own method is still running.
        const QPointer<AdminTenantDetailView> asking = list->detail();
        ASSERT_TRUE(asking && shown(asking->loader()));
        int questions = 0;
        UI::Prompts::install([&](const UI::Prompts::Question &) -> std::optional<QString> {
            // The first question finds the counter at 0, deletes the detail and answers with the
            // name. The second finds it at 1 and is cancelled, which keeps the short name.
            if (questions++ > 0)
                return std::nullopt;
            delete asking.data();
            return QStringLiteral("Probe Werkstatt");
        });
        // When the first prompt returns, the object this method was called on is gone. The method
        // must have copied what it needs, such as the workspace's id, before it asked.
        asking->rename();
        UI::Prompts::install({});
    }
    ASSERT_TRUE(listed(*list, QStringLiteral("Probe Werkstatt")));
    EXPECT_EQ(list->tenants().tenant(*console.focusTenant())->slug, slug);

    // Delete it: the second question declined sends nothing, both confirmed delete it.
    detail = openWorkspace(*list, QStringLiteral("Probe Werkstatt"));
    ASSERT_TRUE(detail && shown(detail->loader()));
    {
        // Two questions are asked in a row. Only the second is declined, so a request sent after
        // the first would be counted below.
        ConfirmAnswers answers({true, false});
        detail->remove();
        EXPECT_EQ(
            answers.asked,
            (QStringList{QStringLiteral("„Probe Werkstatt“ endgültig löschen?"), QStringLiteral("Wirklich löschen?")}));
    }
    EXPECT_EQ(model.parts().network().sent(QStringLiteral("admin.deleteTenant")), 0);
    {
        ConfirmAnswers answers({true, true});
        detail->remove();
    }
    // Read straight after the call, with no wait between: the request is on its way when remove
    // returns.
    EXPECT_EQ(model.parts().network().sent(QStringLiteral("admin.deleteTenant")), 1);
    ASSERT_TRUE(listed(*list, QStringLiteral("Probe Werkstatt"), false));
    EXPECT_EQ(list->detail(), nullptr) << "the placeholder takes the deleted workspace's place";
    // No step on the way may have raised an alert, the cancelled and declined ones included.
    EXPECT_TRUE(fixture.alerts.shown.isEmpty()) << fixture.alerts.shown.join(u'\n').toStdString();
}

TEST(AdminScreen, ABlockedWorkspacesOwnerIsRefusedAtSignIn)
{
    Console fixture;
    ASSERT_TRUE(fixture.model.signedIn);
    SignedInModel &model = fixture.model;
    AdminView &console = fixture.view;
    AdminTenantsView *list = tenantsOf(console);
    ASSERT_TRUE(list && shown(list->loader()));
    // The starting point: the owner can sign in now, so the refusal later is the effect of the
    // block and not of wrong account data.
    EXPECT_EQ(signInStatus(model, otherWorkspaceOwner), 200);

    AdminTenantDetailView *detail = openWorkspace(*list, QStringLiteral("Lichtblick Hochzeiten"));
    ASSERT_TRUE(detail);
    // Kept as a number, because the detail it came from may be gone after the change.
    const qint64 id = detail->tenant().id;
    // Asks the list anew at each call. A workspace that is missing for the moment gives an empty
    // status instead of a null access.
    const auto statusOf = [&] { return list->tenants().tenant(id) ? list->tenants().tenant(id)->status : QString(); };
    QComboBox *picker = detail->statusPicker();
    detail->changeStatus(QStringLiteral("gesperrt"));
    // Checked before the event loop runs again, while the request is still open and this picker
    // still exists.
    EXPECT_FALSE(picker->isEnabled()) << "no second choice while the first is on its way";
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusOf() == u"gesperrt"; }, 10'000));
    EXPECT_EQ(signInStatus(model, otherWorkspaceOwner), 403);

    // Fetched again, since the reload after the change may have built a new detail.
    detail = list->detail();
    ASSERT_TRUE(detail && shown(detail->loader()));
    EXPECT_EQ(detail->statusPicker()->currentData().toString(), QStringLiteral("gesperrt"));
    detail->changeStatus(QStringLiteral("aktiv"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return statusOf() == u"aktiv"; }, 10'000));
    EXPECT_EQ(signInStatus(model, otherWorkspaceOwner), 200);
    // Has to come before the next step, which is meant to raise an alert.
    EXPECT_TRUE(fixture.alerts.shown.isEmpty()) << fixture.alerts.shown.join(u'\n').toStdString();

    // The operator's own workspace cannot be blocked: the refusal shows, and the picker shows the
    // stored status again.
    detail = openWorkspace(*list, QStringLiteral("Keldora Plattform"));
    ASSERT_TRUE(detail);
    picker = detail->statusPicker();
    // The picker is moved first, as a user would do it, so that it really shows the wrong status
    // and has to be set back after the refusal.
    picker->setCurrentIndex(picker->findData(QStringLiteral("gesperrt")));
    detail->changeStatus(QStringLiteral("gesperrt"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !fixture.alerts.shown.isEmpty(); }, 10'000));
    EXPECT_TRUE(fixture.alerts.shown.constFirst().startsWith(u"Nicht möglich"));
    EXPECT_TRUE(picker->isEnabled());
    EXPECT_EQ(picker->currentData().toString(), QStringLiteral("aktiv"));
}

TEST(AdminScreen, DeletionRequestsAndLogs)
{
    Console fixture(QStringLiteral("Löschanträge"));
    ASSERT_TRUE(fixture.model.signedIn);
    AdminView &console = fixture.view;
    auto *requests = qobject_cast<AdminDeletionRequestsView *>(console.tabView());
    ASSERT_TRUE(requests && shown(requests->loader()));
    const QString header = requests->section()->titleLabel()->text();
    ASSERT_TRUE(header.startsWith(u"Löschanträge (")) << header.toStdString();
    EXPECT_TRUE(KeldoraTest::saveScreenshot(console, QStringLiteral("admin-deletion-requests-1280x800")));

    // Marking done: the button waits for its request, then the list shows one open request fewer.
    const auto openButtons = [&] {
        // Searches anew at each call, since the list may be rebuilt after a change. Buttons that
        // exist but are not visible are left out.
        QList<QPushButton *> buttons;
        for (QPushButton *button : requests->findChildren<QPushButton *>()) {
            if (button->text() == u"Als erledigt markieren" && button->isVisible())
                buttons.append(button);
        }
        return buttons;
    };
    const qsizetype open = openButtons().size();
    // With no open request, the first button below could not be taken.
    ASSERT_GT(open, 0);
    QPushButton *done = openButtons().constFirst();
    done->click();
    // Looked at before any event is handled, so the old button is still there and its request has
    // not been answered.
    EXPECT_FALSE(done->isEnabled());
    ASSERT_TRUE(QTest::qWaitFor([&] { return openButtons().size() == open - 1; }, 10'000));

    // "Workspace öffnen" shows the workspace in the list with its detail.
    QPushButton *openWorkspace = nullptr;
    // Runs through to the last visible match. Within this test the variable hides the helper of
    // the same name, so a workspace can be opened here only by the button.
    for (QPushButton *button : requests->findChildren<QPushButton *>()) {
        if (button->text() == u"Workspace öffnen" && button->isVisible())
            openWorkspace = button;
    }
    ASSERT_TRUE(openWorkspace);
    openWorkspace->click();
    // The tab changes within the click, but its list still has to load, as the wait below allows
    // for.
    EXPECT_EQ(console.tab(), u"Workspaces");
    ASSERT_TRUE(console.focusTenant());
    AdminTenantsView *list = tenantsOf(console);
    ASSERT_TRUE(list && shown(list->loader()));
    // A request can outlive its workspace. If it is still listed, its detail and its one selected
    // row must agree with the focus; if not, no detail may be shown.
    if (list->tenants().tenant(*console.focusTenant())) {
        ASSERT_TRUE(list->detail());
        EXPECT_EQ(list->detail()->tenant().id, *console.focusTenant());
        EXPECT_EQ(list->table()->selectionModel()->selectedRows().size(), 1);
    } else {
        EXPECT_EQ(list->detail(), nullptr); // a workspace deleted meanwhile
    }

    // The logs: errors first, newest first, then the sign-ins.
    console.setTab(QStringLiteral("Protokolle"));
    auto *logs = qobject_cast<AdminLogsView *>(console.tabView());
    ASSERT_TRUE(logs && shown(logs->loader()));
    EXPECT_EQ(logs->kind(), u"errors");
    ASSERT_TRUE(logs->table());
    EXPECT_GE(logs->table()->model()->rowCount(), 3);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(console, QStringLiteral("admin-logs-1280x800")));
    console.resize(1024, 700);
    EXPECT_TRUE(KeldoraTest::saveScreenshot(console, QStringLiteral("admin-logs-1024x700")));
    // The third segment, counted from zero, is the one for the sign-ins.
    logs->kindPicker()->buttons().at(2)->click();
    EXPECT_EQ(logs->kind(), u"logins");
    ASSERT_TRUE(shown(logs->loader()));
    // The kind changes at once, but its rows follow later. Waiting for a row guards the cell read
    // below.
    ASSERT_TRUE(QTest::qWaitFor([&] { return logs->table() && logs->table()->model()->rowCount() > 0; }, 10'000));
    EXPECT_EQ(logs->table()->model()->index(0, 2).data().toString(), QStringLiteral("Anmeldung"));
    EXPECT_TRUE(fixture.alerts.shown.isEmpty()) << fixture.alerts.shown.join(u'\n').toStdString();
}

// Another client changes what a tab of the console shows, and the program reloads: the tab's content
// is the same widget as before and shows the change, the control that held the focus holds it still
// (a typed search with its caret), an open drop-down stays open, and a table keeps its current cell
// and its top row on their records.
TEST(AdminScreen, AChangedListIsHandedToTheContentBuiltOnce)
{
    Console fixture;
    ASSERT_TRUE(fixture.model.signedIn);
    SignedInModel &model = fixture.model;
    AdminView &console = fixture.view;
    console.activateWindow();
    // A widget is reported as holding the focus only while its window is active, so without this
    // every focus check below would fail.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&console));
    // Plays the other client. It uses the same session, but its writes go past the views, which
    // learn of them only by the reload that the loop asks for.
    Client &elsewhere = model->api();
    // Looked up at each use, as are the helpers below, because changing tabs or reloading can
    // replace what a stored pointer would hold.
    const auto list = [&] { return tenantsOf(console); };
    const auto detail = [&] { return list() ? list()->detail() : nullptr; };
    const auto scrolling = [&]() -> QWidget * { return console.tabView()->findChild<QScrollArea *>(); };
    const auto button = [&](const QString &text, bool last) -> QWidget * {
        QPushButton *found = nullptr;
        for (QPushButton *each : console.tabView()->findChildren<QPushButton *>()) {
            // With `last` every match replaces the one before; otherwise the first match stays.
            if (each->text() == text && each->isVisible() && (last || !found))
                found = each;
        }
        return found;
    };
    const auto cardTitled = [&](const QString &title) {
        const QList<UI::Card *> cards = console.tabView()->findChildren<UI::Card *>();
        return std::any_of(cards.begin(), cards.end(), [&](const UI::Card *card) {
            return card->titleLabel()->text() == title && card->titleLabel()->isVisible();
        });
    };
    const auto logs = [&] { return qobject_cast<AdminLogsView *>(console.tabView()); };
    const auto banners = [&] { return qobject_cast<AdminBannersView *>(console.tabView()); };
    const auto createWorkspace = [&](const QString &name) {
        // The owner's address is made from the name, so each new workspace gets its own: "Atelier
        // Abendrot" gives atelierabendrot at the example domain.
        await(elsewhere.adminCreateTenant(Operations::AdminCreateTenant::Input::Body{
                  {.companyName = name,
                   .ownerEmail = name.toLower().remove(u' ') + QStringLiteral("@example.org"),
                   .ownerName = QStringLiteral("Inhaberin")}}))
            .ok();
    };
    // Counted once before the cases; the banner case adds one and expects exactly one more switch.
    const qsizetype bannersBefore =
        await(elsewhere.adminBanners(Operations::AdminBanners::Input{})).ok().body.json().result.size();

    // The parts are given as functions and not as pointers, because the loop asks for them before
    // and after the reload and compares the two.
    struct Case {
        const char *name;
        QString tab;
        std::function<void()> prepare; // what the user does first
        std::function<QWidget *()> content; // the part to stay
        std::function<QWidget *()> control; // what holds the focus
        std::function<void()> change; // another client's write
        std::function<bool()> shown; // the part shows the change
        // Zero means that no rows are compared by record.
        int idRole = 0; // the rows' record ids, for a table
    };
    const QString typed = QStringLiteral("Atelier");
    // The cases run in this order on one console and build on each other: the second clears the
    // search that the first typed, and the third opens the status of the workspace that the second
    // selected.
    const Case cases[] = {
        {"search typed into, a workspace added", QStringLiteral("Workspaces"),
         [&] {
             list()->searchField()->setFocus();
             QTest::keyClicks(list()->searchField(), typed);
             // In the middle of the seven letters. Setting the text again would move the caret to
             // the end, so a caret still at 3 shows that the field was left alone.
             list()->searchField()->setCursorPosition(3);
         },
         [&]() -> QWidget * { return list()->table(); }, [&]() -> QWidget * { return list()->searchField(); },
         [&] { createWorkspace(QStringLiteral("Atelier Abendrot")); },
         [&] {
             // Uses the filtered rows: the new workspace matches the typed text, so it must appear
             // while the search is still active.
             const QList<TenantList::AdminTenant> &rows = list()->tenants().rows();
             return std::any_of(rows.begin(), rows.end(),
                                [](const auto &t) { return t.companyName == u"Atelier Abendrot"; });
         },
         TenantTableModel::idRole},
        {"the detail's rename held, a workspace added", QStringLiteral("Workspaces"),
         [&] {
             // The helper in the next line looks only among the filtered rows, so the studio has
             // to be visible again first.
             list()->searchField()->clear();
             ASSERT_TRUE(openWorkspace(*list(), QStringLiteral("Studio Lichtblick")));
             button(QStringLiteral("Umbenennen …"), false)->setFocus();
         },
         [&]() -> QWidget * { return detail(); }, [&] { return button(QStringLiteral("Umbenennen …"), false); },
         [&] { createWorkspace(QStringLiteral("Atelier Morgenrot")); },
         [&] { return listed(*list(), QStringLiteral("Atelier Morgenrot")); }},
        {"the detail's status open, the workspace renamed", QStringLiteral("Workspaces"),
         [&] {
             detail()->statusPicker()->setFocus();
             detail()->statusPicker()->showPopup();
             // A failed check here leaves only this function, so the loop asks for fatal failures
             // after each step.
             ASSERT_TRUE(detail()->statusPicker()->view()->isVisible());
         },
         [&]() -> QWidget * { return detail(); }, [&]() -> QWidget * { return detail()->statusPicker(); },
         [&] {
             await(elsewhere.adminRenameTenant(Operations::AdminRenameTenant::Input::Body{
                       {.tenantId = detail()->tenant().id, .name = QStringLiteral("Studio Lichtblick Nord")}}))
                 .ok();
         },
         [&] { return cardTitled(QStringLiteral("Studio Lichtblick Nord")); }},
        {"a request's button held, another one done", QStringLiteral("Löschanträge"),
         [&] { button(QStringLiteral("Workspace öffnen"), true)->setFocus(); }, scrolling,
         [&] { return button(QStringLiteral("Workspace öffnen"), true); },
         [&] {
             // Asks the server and not the view which requests are open. The button that holds the
             // focus is the last one, and the other client completes the first open request.
             const QList<DeletionRequest> requests =
                 await(AdminCalls::deletionRequests(model->auth(), model->apiBase()));
             const auto open =
                 std::find_if(requests.begin(), requests.end(), [](const DeletionRequest &r) { return r.isOpen(); });
             // Guards the access below. The case then waits for a header without a count, so this
             // must be the last open request.
             ASSERT_NE(open, requests.end());
             await(AdminCalls::completeDeletionRequest(model->auth(), model->apiBase(), open->id));
         },
         [&] { return cardTitled(QStringLiteral("Löschanträge")); }},
        {"a banner's editing held, a banner added", QStringLiteral("Hinweise"),
         [&] { button(QStringLiteral("Bearbeiten"), true)->setFocus(); }, scrolling,
         [&] { return button(QStringLiteral("Bearbeiten"), true); },
         [&] {
             Operations::AdminSaveBanner::Input banner;
             // No id is given, so the banner is saved as a new one and not as a change to an
             // existing one.
             banner.body.payload = {.html = QStringLiteral("<p>Wartung am Sonntag</p>"),
                                    .variant = QStringLiteral("info"),
                                    .audience = QStringLiteral("all")};
             await(elsewhere.adminSaveBanner(std::move(banner))).ok();
         },
         [&] { return banners()->switches().size() == bannersBefore + 1; }},
        {"a sign-in's cell current, another sign-in", QStringLiteral("Protokolle"),
         [&] {
             logs()->setKind(QStringLiteral("logins"));
             ASSERT_TRUE(shown(logs()->loader()));
             // More than four rows, because the fourth is made current and the table needs
             // something to scroll.
             ASSERT_TRUE(
                 QTest::qWaitFor([&] { return logs()->table() && logs()->table()->model()->rowCount() > 4; }, 10'000));
             logs()->table()->setFocus();
             // The new sign-in comes in at the top and pushes this record from row 3 to row 4. A
             // table that kept only the row number would end up on another record.
             const QModelIndex low = logs()->table()->model()->index(3, 3);
             logs()->table()->setCurrentIndex(low);
             logs()->table()->scrollTo(low, QAbstractItemView::PositionAtTop);
         },
         [&]() -> QWidget * { return logs()->table(); }, [&]() -> QWidget * { return logs()->table(); },
         [&] { EXPECT_EQ(signInStatus(model, otherWorkspaceOwner), 200); },
         [&] { return logs()->table()->model()->index(0, 3).data().toString().startsWith(otherWorkspaceOwner); },
         LogTableModel::idRole},
    };
    for (const Case &each : cases) {
        SCOPED_TRACE(each.name);
        console.setTab(each.tab);
        // Only the direct child counts: a loader deeper inside, such as the detail's, could be
        // ready before the tab's own is.
        ASSERT_TRUE(shown(console.tabView()->findChild<UI::LoadableBase *>(QString(), Qt::FindDirectChildrenOnly)));
        each.prepare();
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        ASSERT_TRUE(QTest::qWaitFor([&] { return each.content() && each.control(); }, 10'000)) << "no content";
        // A layout still under way could move the scroll bars after their places have been noted.
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(console));
        // Turns null when the widget is deleted, so a rebuilt part is noticed even if the new one
        // landed at the same address.
        const QPointer<QWidget> content = each.content();
        const QPointer<QWidget> held = each.control();
        // Null when the control is not a text field; the checks of text and caret are then
        // skipped.
        auto *field = qobject_cast<QLineEdit *>(each.control());
        const QString text = field ? field->text() : QString();
        const int caret = field ? field->cursorPosition() : 0;
        auto *picker = qobject_cast<QComboBox *>(each.control());
        const bool popup = picker && picker->view()->isVisible();
        auto *rows = qobject_cast<QAbstractItemView *>(content.data());
        const auto idAt = [&](const QModelIndex &index) { return index.data(each.idRole).toLongLong(); };
        const qint64 current = rows && each.idRole ? idAt(rows->currentIndex()) : 0;
        const int column = rows ? rows->currentIndex().column() : 0;
        // A page that scrolls, scrolled halfway, stays where it was.
        auto *page = qobject_cast<QScrollArea *>(content.data());
        // For a table no page is looked for, since its own scrolling is checked by record below.
        if (!page && !rows)
            page = content->findChild<QScrollArea *>();
        const QPointer<QScrollBar> pageBar = page ? page->verticalScrollBar() : nullptr;
        if (pageBar)
            pageBar->setValue(pageBar->maximum() / 2);
        // Read back and not calculated: if the page fits and cannot scroll, the place is 0 and
        // must stay so.
        const int pagePlace = pageBar ? pageBar->value() : 0;
        // A table scrolled down keeps its top row; one at its top stays there.
        const bool scrolled = rows && rows->verticalScrollBar()->value() > 0;
        // The record at the top is taken from a point just inside the corner of the visible area.
        const qint64 top = scrolled && each.idRole ? idAt(rows->indexAt(QPoint(4, 4))) : 0;

        // The write is finished on the server when this returns, so the reload after it cannot
        // fetch the old state.
        each.change();
        ASSERT_FALSE(testing::Test::HasFatalFailure());
        model->reloadEverything();
        ASSERT_TRUE(QTest::qWaitFor([&] { return each.content() && each.shown(); }, 10'000))
            << "the change does not show";
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(console));
        EXPECT_TRUE(content && content == each.content()) << "the content was built anew";
        // While a drop-down is open, it is checked in place of the focus: it must still be open
        // and belong to the same picker.
        if (popup) {
            EXPECT_TRUE(picker && picker == each.control() && picker->view()->isVisible()) << "the drop-down closed";
        } else {
            // The same control, or where its part was built anew, the same control of the new part.
            QWidget *expected = held && held->isVisible() ? held.data() : each.control();
            EXPECT_EQ(QApplication::focusWidget(), expected) << "the focus left the control";
        }
        if (field) {
            auto *now = qobject_cast<QLineEdit *>(each.control());
            // Fails here if the control is no longer a text field, before the field is read.
            ASSERT_NE(now, nullptr);
            EXPECT_EQ(now->text(), text);
            EXPECT_EQ(now->cursorPosition(), caret);
        }
        if (pageBar) {
            EXPECT_EQ(pageBar->value(), pagePlace) << "the page scrolled";
        }
        // The view is held by a plain pointer to the same widget as `content`, so it may be used
        // only while that guarded pointer is not null.
        if (rows && each.idRole && content) {
            EXPECT_EQ(idAt(rows->currentIndex()), current) << "the current row moved";
            // The current cell is more than its row: the record may move down, but the column must
            // stay the same.
            EXPECT_EQ(rows->currentIndex().column(), column);
            if (scrolled) {
                EXPECT_EQ(idAt(rows->indexAt(QPoint(4, 4))), top) << "the top row moved";
            }
        }
    }
    EXPECT_TRUE(fixture.alerts.shown.isEmpty()) << fixture.alerts.shown.join(u'\n').toStdString();
}

} // namespace
