// The account menu's record, the workspace switch (which leaves a pane's unsaved edits behind) and the
// unread count against the stand-in server.
#include "Keldora/ApplicationModel/ModelParts.h"
#include "Support/Await.h"
#include "Support/MotionScope.h"
#include "Support/Printers.h"
#include "Support/StandInServer.h"

#include "ApplicationModel/AppModel.h"
#include "Shell/Sidebar/AccountMenu.h"
#include "Shell/Sidebar/AccountMenuModel.h"
#include "Shell/Sidebar/SidebarResizer.h"
#include "Shell/Sidebar/SidebarView.h"
#include "Shell/Sidebar/UnreadCount.h"
#include "Shell/Sidebar/WorkspaceSwitch.h"
#include "Settings/Branding/BrandingDocument.h"
#include "Settings/Branding/BrandingPane.h"
#include "Settings/SettingsWindow.h"
#include "Shell/Sidebar/NavRow.h"
#include "Shell/Sidebar/SectionList.h"
#include "Support/EventTurns.h"
#include "UI/Alerts.h"
#include "UI/Loadable.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account.h"
#include "KeldoraAPI/Operations/Messages.h"
#include "KeldoraKit/OfflineStore.h"
#include "KeldoraKit/TokenStore.h"

#include <QLabel>
#include <QListWidget>
#include <QSettings>
#include <QSignalSpy>
#include <QSplitter>
#include <QTest>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace KeldoraKit;
using KeldoraTest::await;
using KeldoraTest::StandInServer;

namespace {

const QString &owner = StandInServer::demoOwner;
const QString &admin = StandInServer::demoAdmin;
const QString &member = StandInServer::demoMember;

// The application model signed in as one of the demo users.
class SignedIn : public testing::Test {
protected:
    // The alert handlers of the tests write to lists local to the test body, so they have to be
    // replaced once that body has ended.
    void TearDown() override { UI::Alerts::install({}); }

    // Signs in with a client of its own, which leaves the session in `tokens`, and then builds a
    // model that starts from that store. Another call replaces the model, so views over the
    // earlier one must be gone by then.
    void signIn(const QString &email)
    {
        auto session = parts.authClient(server.apiBase(), tokens);
        const LoginResult result = await(session->login(email, StandInServer::demoPassword));
        // Login may answer with a second factor to be met; the sign-in is complete only once the
        // challenge is answered with a code.
        if (const auto *second = std::get_if<MfaRequired>(&result))
            await(session->verifyMfa(second->challenge, secondFactor(*second)));
        model = parts.model(server.apiBase(), parts.authClient(server.apiBase(), tokens));
        ASSERT_TRUE(QTest::qWaitFor([this] { return model->status() == AppModel::Status::signedIn; }, 10'000));
        // Being signed in does not yet mean that the name is known, and tests compare with it, so
        // it gets a wait of its own.
        ASSERT_TRUE(QTest::qWaitFor([this] { return !model->userName().isEmpty(); }, 10'000));
        // The start-up replay of queued writes ends in one reload; let it pass before a test counts them.
        ASSERT_TRUE(QTest::qWaitFor([this] { return model->changeCount() > 0; }, 10'000));
    }

    // Empty when the store holds no token. Tests compare the value before and after a switch to
    // see whether a new session was stored.
    std::optional<QString> storedRefreshToken() { return await(tokens->load()); }

    QString secondFactor(const MfaRequired &asked) const
    {
        // The server gives the current code for "totp"; any other factor is answered with the code
        // it mailed.
        return asked.factor == u"totp" ? server.demoTotpCode() : server.mailedCode();
    }

    // Signs the user out and `email` in, in the same model, as the sign-in screen does.
    void signOutAndIn(const QString &email)
    {
        // The status is checked without a wait, so signing out has to be complete when the awaited
        // call returns.
        await(model->signOut());
        ASSERT_EQ(model->status(), AppModel::Status::signedOut);
        const LoginResult result = await(model->auth()->login(email, StandInServer::demoPassword));
        if (const auto *second = std::get_if<MfaRequired>(&result))
            await(model->auth()->verifyMfa(second->challenge, secondFactor(*second)));
        // The login went through the auth client, so the model is told about it here, after the
        // second factor if one was asked for.
        model->signedIn();
        ASSERT_TRUE(QTest::qWaitFor([this] { return model->status() == AppModel::Status::signedIn; }, 10'000));
    }

    // Members are destroyed from the last to the first: the model goes before the store and the
    // parts it was built from, and the server goes last.
    StandInServer server;
    KeldoraTest::ModelParts parts;
    std::shared_ptr<MemoryTokenStore> tokens = std::make_shared<MemoryTokenStore>();
    std::unique_ptr<AppModel> model;
};

bool loaded(const AccountMenuModel &menu)
{
    // Both halves are needed: a load that ended without a record is not loaded, and neither is a
    // record with a new load under way.
    return !menu.isLoading() && menu.me().has_value();
}

TEST_F(SignedIn, SwitchesToTheLinkedWorkspace)
{
    signIn(owner);
    AccountMenuModel menu(*model);
    EXPECT_EQ(menu.shownName(), model->userName()); // before the record arrives
    EXPECT_EQ(menu.shownEmail(), QString());
    menu.start();
    ASSERT_TRUE(QTest::qWaitFor([&menu] { return loaded(menu); }, 10'000));
    EXPECT_EQ(menu.shownEmail(), owner);
    EXPECT_EQ(menu.heading(), menu.shownName() + QStringLiteral(" · ") + owner);
    ASSERT_FALSE(menu.me()->linkedAccounts.isEmpty());
    const auto linked = menu.me()->linkedAccounts.first();
    // One target for each linked account, in the record's order: the user id that switchWorkspace
    // takes, and a label of workspace and email joined by a dash.
    const QList<AccountMenuModel::SwitchTarget> targets = menu.switchTargets();
    ASSERT_EQ(targets.size(), menu.me()->linkedAccounts.size());
    EXPECT_EQ(targets.first(),
              (AccountMenuModel::SwitchTarget{linked.userId, linked.workspace + QStringLiteral(" — ") + linked.email}));

    QStringList alerts;
    UI::Alerts::install([&alerts](const QString &, const QString &text) { alerts.append(text); });
    // Starts away from the dashboard, so that finding the dashboard after the switch shows that
    // the section was reset.
    model->setSection(SidebarItem::contacts);
    const qint64 reloads = model->changeCount();
    const std::optional<QString> before = storedRefreshToken();
    await(switchWorkspace(*model, linked.userId));
    EXPECT_TRUE(alerts.isEmpty());
    // Only growth is asked for, so a switch may cause more than one reload.
    EXPECT_GT(model->changeCount(), reloads);
    EXPECT_EQ(model->section(), SidebarItem::dashboard);
    EXPECT_NE(storedRefreshToken(), before);

    // The reload shows the new account everywhere the menu looks.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(menu) && menu.shownEmail() == linked.email; }, 10'000));
    EXPECT_EQ(menu.me()->user.id, linked.userId);
}

TEST_F(SignedIn, OfflineDataKeptAfterASwitchNeverReachesTheFirstAccount)
{
    signIn(owner);
    const auto me = await(model->api().accountMe(Operations::AccountMe::Input::Body{})).ok().body.json().result;
    ASSERT_FALSE(me.linkedAccounts.isEmpty());
    await(switchWorkspace(*model, me.linkedAccounts.first().userId));

    // The other workspace keeps a read for offline use and a write that waits for the network.
    OfflineStore &store = parts.store();
    const QString read = QStringLiteral("contacts_list");
    store.store(read, std::nullopt, QByteArrayLiteral(R"({"result":{"items":[]}})"));
    store.enqueue(QStringLiteral("notes_create"), QStringLiteral("notes.create"),
                  QByteArrayLiteral(R"({"body":"Nur für Lichtblick Hochzeiten"})"));
    // Proves that the read can be found under the account that stored it. Without this, finding
    // nothing later could just mean that it was never stored.
    ASSERT_TRUE(store.cached(read, std::nullopt).has_value());

    // Its session ends, and the owner signs in to her first account again.
    signIn(owner);
    EXPECT_EQ(store.cached(read, std::nullopt), std::nullopt);
    // The queued write has to go as well as the read: sent under the owner's session, the note
    // would land in the wrong workspace.
    EXPECT_EQ(store.pendingCount(), 0);
}

TEST_F(SignedIn, SwitchBindsTheOfflineDataToTheOtherAccount)
{
    signIn(owner);
    const auto me = await(model->api().accountMe(Operations::AccountMe::Input::Body{})).ok().body.json().result;
    ASSERT_FALSE(me.linkedAccounts.isEmpty());
    const auto linked = me.linkedAccounts.first();
    // With one id for both accounts the checks below would prove nothing, as no change of account
    // would take place.
    ASSERT_NE(linked.userId, me.user.id);
    OfflineStore &store = parts.store();
    const QString read = QStringLiteral("contacts_list");
    store.store(read, std::nullopt, QByteArrayLiteral(R"({"result":{"items":[]}})"));

    await(switchWorkspace(*model, linked.userId));
    EXPECT_EQ(store.cached(read, std::nullopt), std::nullopt); // nothing of the first account is shown

    // A write the other account queues stays with it when that account starts again.
    store.enqueue(QStringLiteral("notes_create"), QStringLiteral("/rpc/notes.create"),
                  QByteArrayLiteral(R"({"body":"Für Lichtblick Hochzeiten"})"));
    // Binding the account that is already bound keeps its queue. Had the switch left the store
    // bound to the first account, this call would be a change of account, and the queued write
    // would be lost as in the test above.
    store.bindAccount(linked.userId, linked.tenantId);
    EXPECT_EQ(store.pendingCount(), 1);
}

TEST_F(SignedIn, TheCollapsedSidebarNamesTheUserAtTheAccountFace)
{
    signIn(admin);
    const KeldoraTest::MotionScope still(false);
    // The collapsed state is kept in the settings, so a value from an earlier run could start the
    // sidebar collapsed and turn the two toggles below around.
    QSettings().remove(QStringLiteral("sidebar.collapsed"));
    QSplitter split;
    // The splitter is the parent and deletes the sidebar, so nothing here does.
    auto *sidebar = new SidebarView(*model, &split);
    split.addWidget(sidebar);
    split.addWidget(new QWidget(&split));
    split.resize(1000, 600);
    split.show();
    // The resizer gets to know its splitter only some time after the sidebar is put in, so the
    // test waits for that before it toggles.
    ASSERT_TRUE(QTest::qWaitFor([&] { return sidebar->resizer().splitView() == &split; }, 5'000));
    const AccountMenu &face = *sidebar->accountMenu();
    EXPECT_EQ(face.toolTip(), QString()); // the name stands beside the avatar
    EXPECT_EQ(face.accessibleName(), QStringLiteral("Konto: Jonas Becker"));

    sidebar->toggleCollapsed();
    EXPECT_EQ(face.toolTip(), QStringLiteral("Jonas Becker"));
    // Back to the open state, so that no collapsed sidebar stays behind in the settings.
    sidebar->toggleCollapsed();
}

TEST_F(SignedIn, RefusedSwitchShowsTheServerMessageAndChangesNothing)
{
    signIn(admin);
    AccountMenuModel menu(*model);
    menu.start();
    ASSERT_TRUE(QTest::qWaitFor([&menu] { return loaded(menu); }, 10'000));
    EXPECT_TRUE(menu.switchTargets().isEmpty());

    QStringList alerts;
    UI::Alerts::install([&alerts](const QString &, const QString &text) { alerts.append(text); });
    const qint64 reloads = model->changeCount();
    const std::optional<QString> before = storedRefreshToken();
    // This user has no linked accounts, so the id is none she may switch to, and the server
    // refuses it.
    await(switchWorkspace(*model, 987654));
    ASSERT_EQ(alerts.size(), 1);
    EXPECT_FALSE(alerts.first().isEmpty());
    // A switch that works raises the change count and stores a new token. After a refusal both
    // must be as before, or the user would lose her session to a failed attempt.
    EXPECT_EQ(model->changeCount(), reloads);
    EXPECT_EQ(storedRefreshToken(), before);
    EXPECT_EQ(menu.shownEmail(), admin);
}

TEST_F(SignedIn, AReloadWhileLoadingDropsTheOldRecordAndLoadsAgain)
{
    signIn(admin);
    AccountMenuModel menu(*model);
    menu.start();
    ASSERT_TRUE(QTest::qWaitFor([&menu] { return loaded(menu); }, 10'000));
    model->reloadEverything();
    // The reload starts the menu's load before it returns. No events run between the two calls, so
    // the second one is sure to meet a load under way.
    ASSERT_TRUE(menu.isLoading());
    model->reloadEverything(); // supersedes the load under way
    EXPECT_FALSE(menu.me().has_value());
    ASSERT_TRUE(QTest::qWaitFor([&menu] { return loaded(menu); }, 10'000));
    EXPECT_EQ(menu.shownEmail(), admin);
}

TEST_F(SignedIn, UnreadCountIsTheInboxsUnreadMessages)
{
    signIn(admin);
    using Body = Operations::MessagesList::Input::Body;
    // The same question the count stands for, put to the server directly. The limit means that
    // this compares at most 100 messages.
    const Body unreadInbox{{.box = Body::JsonPayload::BoxPayload::inbox, .unread = true, .limit = 100}};
    const auto expected = await(model->api().messagesList(unreadInbox)).ok().body.json().result.items.size();
    // With no unread messages, a count that never loaded would pass as well.
    ASSERT_GT(expected, 0);

    UnreadCount unread(*model);
    unread.start();
    ASSERT_TRUE(QTest::qWaitFor([&unread] { return !unread.isLoading(); }, 10'000));
    EXPECT_EQ(unread.count(), expected);

    // A reload elsewhere loads the count again.
    model->reloadEverything();
    // Checked without a wait: the load has to start within the reload, or the next wait would end
    // at once on the old count.
    EXPECT_TRUE(unread.isLoading());
    ASSERT_TRUE(QTest::qWaitFor([&unread] { return !unread.isLoading(); }, 10'000));
    EXPECT_EQ(unread.count(), expected);
}

// The branding pane's unsaved edits stay behind when the workspace switches.
TEST_F(SignedIn, UnsavedBrandingEditsNeverReachAnotherWorkspace)
{
    signIn(owner);
    BrandingPane pane(*model);
    pane.show();
    // There may be no form yet while the pane loads, so the pointer is checked before its
    // visibility.
    ASSERT_TRUE(QTest::qWaitFor([&] { return pane.form() && pane.form()->isVisible(); }, 10'000));
    // Changes the document directly, as typing in the field would, and saves nothing: the text
    // exists only in this pane.
    pane.document().path().setString({QStringLiteral("footerText")}, QStringLiteral("Nur für Lichtblick"));
    const auto me = await(model->api().accountMe(Operations::AccountMe::Input::Body{})).ok().body.json().result;
    ASSERT_FALSE(me.linkedAccounts.isEmpty());
    await(switchWorkspace(*model, me.linkedAccounts.first().userId));
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // The test does not know the other workspace's footer, so any text but the edit ends
            // the wait.
            return pane.document().path().string({QStringLiteral("footerText")}, QString()) != u"Nur für Lichtblick";
        },
        10'000))
        << "the other workspace's object replaces the edits";
    // A replaced text is not enough: were the document still marked as edited, a later save could
    // write to the wrong workspace.
    EXPECT_FALSE(pane.document().hasUnsavedEdits());
}

// "Einstellungen" in the sidebar and in the account menu open a member at her first pane, never at one she
// may not see: on a fresh start and after another user signed out of the same model.
TEST_F(SignedIn, AMembersSettingsOpenersShowHerFirstPane)
{
    const KeldoraTest::MotionScope still(false);
    const struct {
        const char *opener;
        std::function<void(SidebarView &)> open;
    } openers[] = {
        {"the sidebar's row",
         [](SidebarView &sidebar) { sidebar.sections()->settingsRow(SettingsPane::branding)->click(); }},
        {"the account menu's entry",
         [](SidebarView &sidebar) {
             sidebar.accountMenu()->click();
             for (QAction *entry : sidebar.accountMenu()->menu()->actions()) {
                 // The entry is found by its text, so a renamed entry opens nothing and the count
                 // of requests below fails.
                 if (entry->text() == u"Einstellungen")
                     KeldoraTest::choose(*entry);
             }
             // The entry is chosen through its action and not by a click in the menu, so the menu
             // is closed by hand.
             sidebar.accountMenu()->menu()->close();
         }},
    };
    const struct {
        const char *start;
        bool afterAnotherUser;
    } starts[] = {{"a fresh start", false}, {"after the admin signed out", true}};
    // Two starts and two openers make four rounds, each with a new model from signIn; the trace
    // names the round that failed.
    for (const auto &start : starts) {
        for (const auto &opener : openers) {
            SCOPED_TRACE(std::string(start.start) + ", " + opener.opener);
            // The last pane is remembered in the settings, so without this the pane of one round
            // could decide where the next one opens.
            QSettings().remove(QStringLiteral("settings.pane"));
            signIn(start.afterAnotherUser ? admin : member);
            SidebarView sidebar(*model);
            sidebar.show();
            if (start.afterAnotherUser) {
                // The admin opens the settings at the workspace's branding and leaves.
                SettingsWindow window(*model);
                window.show();
                opener.open(sidebar);
                // The title is read only once the role is known, since the role decides which
                // panes may be shown.
                ASSERT_TRUE(QTest::qWaitFor([&] { return window.role() == u"admin"; }, 10'000));
                EXPECT_EQ(window.paneTitle()->text(), u"Branding");
                // The user changes while the admin's window is still open; it closes at the end of
                // this block. The sidebar stays, so the member goes on with the one the admin
                // used.
                signOutAndIn(member);
            }
            // Made after the admin's part, so her own request is not counted and exactly one is
            // expected.
            QSignalSpy asked(&sidebar, &SidebarView::settingsRequested);
            opener.open(sidebar);
            ASSERT_EQ(asked.count(), 1);
            SettingsWindow window(*model);
            // In place before the window shows, so the signal can't come unseen; wait is false if
            // it does not arrive within ten seconds.
            QSignalSpy roleLoaded(&window, &SettingsWindow::roleLoaded);
            window.show();
            ASSERT_TRUE(roleLoaded.wait(10'000));
            EXPECT_EQ(window.role(), u"mitglied");
            // The sidebar's row asked for the branding pane, yet the model ends at the account:
            // the role moves the choice to a pane she may see.
            EXPECT_EQ(model->settingsPane(), SettingsPane::account);
            EXPECT_EQ(window.paneTitle()->text(), u"Profil");
            ASSERT_NE(window.paneView(), nullptr);
            EXPECT_TRUE(window.paneView()->isEnabled());
            ASSERT_FALSE(window.sidebar()->selectedItems().isEmpty());
            EXPECT_EQ(window.sidebar()->selectedItems().constFirst()->text(), u"Profil");

            // Asked again with the window open, she stays on her own pane.
            opener.open(sidebar);
            // The role is known by now, so the request has to be put right at once; nothing waits
            // here.
            EXPECT_EQ(model->settingsPane(), SettingsPane::account);
            EXPECT_EQ(window.paneTitle()->text(), u"Profil");
        }
    }
}

// The platform's super admin keeps no workspace settings: "Einstellungen" shows what his role has, loaded,
// never a pane that fails to load.
TEST_F(SignedIn, TheSuperAdminsSettingsShowWhatHisRoleHas)
{
    const KeldoraTest::MotionScope still(false);
    QSettings().remove(QStringLiteral("settings.pane"));
    signIn(QStringLiteral("plattform@keldora.local"));
    SidebarView sidebar(*model);
    sidebar.show();
    // Asks for the branding pane, which his role does not have, so the profile has to come up
    // instead.
    sidebar.sections()->settingsRow(SettingsPane::branding)->click();
    SettingsWindow window(*model);
    QSignalSpy roleLoaded(&window, &SettingsWindow::roleLoaded);
    window.show();
    ASSERT_TRUE(roleLoaded.wait(10'000));
    ASSERT_NE(window.paneView(), nullptr);
    EXPECT_EQ(window.paneTitle()->text(), u"Profil");
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            // Leaving the skeleton ends the wait whether the load worked or failed, so a failure
            // shows at the next check and not as a timeout.
            const auto *loader = window.paneView()->findChild<UI::LoadableBase *>();
            return loader && loader->showing() != UI::LoadableBase::Showing::skeleton;
        },
        10'000));
    EXPECT_EQ(window.paneView()->findChild<UI::LoadableBase *>()->showing(), UI::LoadableBase::Showing::content);
    // Goes through the labels of the whole window and not just the pane. A hidden label with this
    // text is no failure, as only what the user can see counts.
    for (const QLabel *label : window.findChildren<QLabel *>())
        EXPECT_FALSE(label->isVisibleTo(&window) && label->text() == u"Laden fehlgeschlagen");
}

} // namespace
