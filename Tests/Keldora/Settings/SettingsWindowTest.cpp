// The settings window against the stand-in server: its sidebar by the role it loads, the pane it
// follows, its signed-out notice, and pictures of the panes at two window sizes.
#include "SettingsTestSupport.h"

#include "Settings/Branding/BrandingPane.h"
#include "Settings/PaymentPlansPane.h"
#include "ApplicationModel/SettingsPanes.h"
#include "Settings/SettingsWindow.h"

#include "Support/MotionScope.h"
#include "Support/Printers.h"

#include <QLabel>
#include <QListWidget>
#include <QSettings>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace KeldoraTest;

namespace {

QList<SettingsPane> panesOf(const QList<PaneGroup> &groups)
{
    QList<SettingsPane> panes;
    for (const PaneGroup &group : groups)
        panes += group.panes;
    return panes;
}

bool roleLoaded(SettingsWindow &window, const QString &role)
{
    return QTest::qWaitFor([&] { return window.role() == role; }, 10'000);
}

class SettingsWindowTest : public testing::Test {
protected:
    // Every test starts as the first start of the program: on the account pane.
    void SetUp() override { QSettings().remove(QStringLiteral("settings.pane")); }

    StandInServer server;
};

TEST_F(SettingsWindowTest, ListsThePanesOfTheRoleAndFollowsTheModel)
{
    SignedInAs admin(server, StandInServer::demoAdmin);
    ASSERT_TRUE(admin.signedIn);
    SettingsWindow window(*admin);
    window.show();
    ASSERT_TRUE(roleLoaded(window, QStringLiteral("admin")));
    EXPECT_EQ(window.listedPanes(),
              panesOf(visibleGroups(settingsRights(QStringLiteral("admin"), QStringLiteral("user")))));
    EXPECT_EQ(window.listedPanes().size(), 18);
    EXPECT_EQ(window.paneTitle()->text(), u"Profil");

    // A row chosen in the sidebar becomes the model's pane; a pane set elsewhere is shown.
    window.sidebar()->setCurrentRow(
        window.sidebar()->row(window.sidebar()->findItems(QStringLiteral("Team"), Qt::MatchExactly).constLast()));
    EXPECT_EQ(admin->settingsPane(), SettingsPane::team);
    EXPECT_EQ(window.paneTitle()->text(), u"Team");
    EXPECT_TRUE(window.paneView()->isEnabled());
    EXPECT_FALSE(window.readOnlyNote()->isVisibleTo(&window));
    admin->setSettingsPane(SettingsPane::email);
    EXPECT_EQ(window.paneTitle()->text(), u"E-Mail");
    EXPECT_EQ(window.sidebar()->selectedItems().constFirst()->text(), u"E-Mail");

    // Signed out, the window says so; the last pane is kept for the next start.
    await(admin->signOut());
    EXPECT_EQ(window.paneView(), nullptr);
    EXPECT_EQ(QSettings().value(QStringLiteral("settings.pane")).toString(), u"email");
}

// The pane kept from an earlier start, a manager's, opens for a member at her first pane instead.
TEST_F(SettingsWindowTest, AMemberOpensAtHerOwnPaneWhereTheKeptOneIsAManagers)
{
    QSettings().setValue(QStringLiteral("settings.pane"), QStringLiteral("branding"));
    SignedInAs member(server, StandInServer::demoMember);
    ASSERT_TRUE(member.signedIn);
    ASSERT_EQ(member->settingsPane(), SettingsPane::branding);
    const MotionScope still(false);
    SettingsWindow window(*member);
    window.resize(1024, 700);
    window.show();
    ASSERT_TRUE(roleLoaded(window, QStringLiteral("mitglied")));
    EXPECT_EQ(member->settingsPane(), SettingsPane::account);
    EXPECT_EQ(window.paneTitle()->text(), u"Profil");
    EXPECT_FALSE(window.sidebar()->selectedItems().isEmpty());
}

TEST_F(SettingsWindowTest, AMemberSeesNoReservedPaneButOnePreselectedIsShown)
{
    SignedInAs member(server, StandInServer::demoMember);
    ASSERT_TRUE(member.signedIn);
    member->setSettingsPane(SettingsPane::pipeline);
    const MotionScope still(false);
    SettingsWindow window(*member);
    window.resize(1024, 700);
    window.show();
    ASSERT_TRUE(roleLoaded(window, QStringLiteral("mitglied")));
    EXPECT_EQ(window.listedPanes(),
              panesOf(visibleGroups(settingsRights(QStringLiteral("mitglied"), QStringLiteral("user")))));
    EXPECT_FALSE(window.listedPanes().contains(SettingsPane::team));
    EXPECT_EQ(window.paneTitle()->text(), u"Pipeline");
    EXPECT_TRUE(window.sidebar()->selectedItems().isEmpty());
    // What she may not change is read-only, and a line says so; her own panes are not.
    EXPECT_FALSE(window.paneView()->isEnabled());
    EXPECT_TRUE(window.readOnlyNote()->isVisibleTo(&window));
    member->setSettingsPane(SettingsPane::branding);
    EXPECT_FALSE(window.paneView()->isEnabled());
    member->setSettingsPane(SettingsPane::fields);
    EXPECT_TRUE(window.paneView()->isEnabled());
    EXPECT_FALSE(window.readOnlyNote()->isVisibleTo(&window));
    member->setSettingsPane(SettingsPane::account);
    ASSERT_TRUE(contentShown(*window.paneView()));
    EXPECT_TRUE(saveScreenshot(window, QStringLiteral("settings-member-1024x700")));
}

// Each account lists only the panes it can load: the platform's super admin belongs to no studio, so
// none of a studio's panes is his, and each one he is offered loads.
TEST_F(SettingsWindowTest, EachAccountListsThePanesItCanLoad)
{
    using enum SettingsPane;
    const QList<SettingsPane> own{account, notifications, security};
    const struct {
        QString email;
        QString role;
        QList<SettingsPane> listed;
    } cases[] = {
        {StandInServer::demoAdmin, QStringLiteral("admin"),
         own
             + QList{branding, domain, email, calendar, pipeline, booking, services, paymentPlans, fields, categories,
                     integrations, whatsapp, datev, importExport, team}},
        {StandInServer::demoMember, QStringLiteral("mitglied"),
         own + QList{email, calendar, booking, services, fields}},
        {QStringLiteral("plattform@keldora.local"), QStringLiteral("mitglied"), own},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.email.toStdString());
        SignedInAs user(server, c.email);
        ASSERT_TRUE(user.signedIn);
        SettingsWindow window(*user);
        window.show();
        ASSERT_TRUE(roleLoaded(window, c.role));
        EXPECT_EQ(window.listedPanes(), c.listed);
    }

    // A studio's pane kept from an earlier start gives way to his first.
    QSettings().setValue(QStringLiteral("settings.pane"), QStringLiteral("email"));
    SignedInAs platform(server, QStringLiteral("plattform@keldora.local"));
    ASSERT_TRUE(platform.signedIn);
    SettingsWindow window(*platform);
    window.show();
    ASSERT_TRUE(roleLoaded(window, QStringLiteral("mitglied")));
    EXPECT_EQ(platform->settingsPane(), account);
    for (const SettingsPane pane : window.listedPanes()) {
        platform->setSettingsPane(pane);
        EXPECT_TRUE(contentShown(*window.paneView())) << rawValue(pane).toStdString();
    }
}

// Each pane chosen in the model is the one the window shows, whole, before its picture is taken: its
// title above it, its row selected in the list, its content loaded from the server.
TEST_F(SettingsWindowTest, PicturesOfThePanes)
{
    SignedInAs admin(server, StandInServer::demoAdmin);
    ASSERT_TRUE(admin.signedIn);
    const MotionScope still(false);
    SettingsWindow window(*admin);
    window.show();
    AlertRecorder alerts;
    ASSERT_TRUE(roleLoaded(window, QStringLiteral("admin")));
    const auto loaded = [&] {
        QWidget *view = window.paneView();
        if (!view)
            return false;
        if (auto *plans = qobject_cast<PaymentPlansPane *>(view) ? qobject_cast<PaymentPlansPane *>(view)
                                                                 : view->findChild<PaymentPlansPane *>())
            return QTest::qWaitFor([&] { return plans->loaded() && !plans->loadError(); }, 10'000);
        if (auto *branding = qobject_cast<BrandingPane *>(view) ? qobject_cast<BrandingPane *>(view)
                                                                : view->findChild<BrandingPane *>())
            return QTest::qWaitFor([&] { return branding->form() && branding->form()->isVisible(); }, 10'000);
        return contentShown(*view);
    };
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        window.resize(size);
        for (const SettingsPane pane :
             {SettingsPane::account, SettingsPane::security, SettingsPane::notifications, SettingsPane::team,
              SettingsPane::pipeline, SettingsPane::categories, SettingsPane::fields, SettingsPane::services,
              SettingsPane::paymentPlans, SettingsPane::branding}) {
            admin->setSettingsPane(pane);
            ASSERT_TRUE(loaded()) << rawValue(pane).toStdString();
            EXPECT_EQ(window.paneTitle()->text(), title(pane));
            ASSERT_EQ(window.sidebar()->selectedItems().size(), 1) << rawValue(pane).toStdString();
            EXPECT_EQ(window.sidebar()->selectedItems().constFirst()->text(), title(pane));
            QCoreApplication::sendPostedEvents();
            EXPECT_TRUE(saveScreenshot(
                window, QStringLiteral("settings-%1-%2x%3").arg(rawValue(pane)).arg(size.width()).arg(size.height())));
        }
    }
    EXPECT_TRUE(alerts.shown.isEmpty()) << alerts.shown.join(u'\n').toStdString();
}

} // namespace
