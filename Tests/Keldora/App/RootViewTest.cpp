// The root view's choice of screen, and a fresh start against the stand-in server.
#include "Support/Await.h"
#include "Support/StandInServer.h"

#include "App/AppModel.h"
#include "App/AppUpdater.h"
#include "App/MainView.h"
#include "App/MainWindow.h"
#include "App/MinimumVersion.h"
#include "App/RootView.h"
#include "App/Sidebar/Appearance.h"
#include "App/Sidebar/NavRow.h"
#include "App/Sidebar/SectionList.h"
#include "App/Sidebar/SidebarView.h"
#include "App/TopBar/NewMenu.h"
#include "App/TopBar/TopBar.h"
#include "App/SpotlightIndex.h"
#include "Auth/BrowserSignIn.h"
#include "Auth/LoginView.h"
#include "UI/Color.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace KeldoraKit;

namespace {

using Status = AppModel::Status;

struct ScreenCase {
    bool updateRequired;
    std::optional<QString> minimum;
    Status status;
    RootScreen screen;
};

class ScreenChoice : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenChoice, GateFirstThenStatus)
{
    EXPECT_EQ(chooseRootScreen(GetParam().updateRequired, GetParam().minimum, GetParam().status), GetParam().screen);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ScreenChoice,
    testing::Values(ScreenCase{true, QStringLiteral("9.0"), Status::signedIn, RootScreen::updateRequired},
                    ScreenCase{true, QStringLiteral("9.0"), Status::loading, RootScreen::updateRequired},
                    ScreenCase{true, QStringLiteral("9.0"), Status::offline, RootScreen::updateRequired},
                    ScreenCase{true, std::nullopt, Status::signedOut, RootScreen::signIn},
                    ScreenCase{false, QStringLiteral("1.0"), Status::loading, RootScreen::loading},
                    ScreenCase{false, std::nullopt, Status::signedIn, RootScreen::main},
                    ScreenCase{false, std::nullopt, Status::offline, RootScreen::offline}));

// A path monitor that never reports.
class QuietPath final : public NetworkPathMonitor {
public:
    void start(Update) override {}
};

TEST(RootWindow, StartsLoadingThenAsksToSignIn)
{
    KeldoraTest::StandInServer server;
    QNetworkAccessManager network;
    QTemporaryDir folder;
    ConnectivityStatus connectivity;
    OfflineStore store(folder.path(), &connectivity);
    SpotlightIndex spotlight;
    const auto auth = std::make_shared<AuthClient>(server.apiBase(), std::make_shared<MemoryTokenStore>(),
                                                   DeviceInfo::current(), networkSend(&network));
    AppModel model(AppModel::Services{auth, &network, server.apiBase(), &store, &connectivity, &spotlight,
                                      std::make_unique<QuietPath>()});
    MinimumVersion minimumVersion(&network);
    AppUpdater updater(&network, QUrl());
    BrowserSignIn browser;
    MainWindow window(&model, &minimumVersion, &updater, &browser);
    window.show();
    auto *root = qobject_cast<RootView *>(window.centralWidget());
    ASSERT_TRUE(root);
    EXPECT_EQ(root->screen(), RootScreen::loading);
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->screen() == RootScreen::signIn; }, 10'000));
    EXPECT_TRUE(qobject_cast<LoginView *>(root->currentScreen()));
    EXPECT_EQ(window.minimumSize(), QSize(900, 600));
    window.grab().save(QStringLiteral("sign-in-screen.png"));
}

} // namespace

TEST(RootWindow, RestoredSuperAdminGetsTheMainWindowWithThePlatform)
{
    KeldoraTest::StandInServer server;
    QNetworkAccessManager network;
    QTemporaryDir folder;
    ConnectivityStatus connectivity;
    OfflineStore store(folder.path(), &connectivity);
    SpotlightIndex spotlight;
    const auto tokens = std::make_shared<MemoryTokenStore>();
    const auto session = [&] {
        return std::make_shared<AuthClient>(server.apiBase(), tokens, DeviceInfo::current(), networkSend(&network));
    };
    KeldoraTest::await(session()->login(QStringLiteral("plattform@keldora.local"), KeldoraTest::StandInServer::demoPassword));

    AppModel model(AppModel::Services{session(), &network, server.apiBase(), &store, &connectivity, &spotlight,
                                      std::make_unique<QuietPath>()});
    MinimumVersion minimumVersion(&network);
    AppUpdater updater(&network, QUrl());
    BrowserSignIn browser;
    MainWindow window(&model, &minimumVersion, &updater, &browser);
    window.show();
    auto *root = qobject_cast<RootView *>(window.centralWidget());
    ASSERT_TRUE(QTest::qWaitFor([&] { return root->screen() == RootScreen::main; }, 10'000));
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.isSuperAdmin(); }, 10'000));

    const auto *view = qobject_cast<MainView *>(root->currentScreen());
    ASSERT_TRUE(view);
    const NavRow *platform = view->sidebar()->sections()->row(SidebarItem::admin);
    ASSERT_TRUE(platform);
    EXPECT_EQ(platform->title(), QStringLiteral("Plattform"));
    const QMenu *go = nullptr;
    for (const QAction *menu : window.menuBar()->actions()) {
        if (menu->text() == QStringLiteral("Gehe zu"))
            go = menu->menu();
    }
    ASSERT_TRUE(go);
    ASSERT_EQ(go->actions().size(), 11);
    EXPECT_EQ(go->actions().last()->text(), QStringLiteral("Plattform"));
    EXPECT_TRUE(go->actions().last()->shortcut().isEmpty());

    // As the program starts: the stored appearance with the brand as its accent.
    Appearance::applyStored();
    EXPECT_EQ(QApplication::palette().color(QPalette::Highlight), UI::Color::keldora(QApplication::palette()));
    // The application's palette reaches the widgets through posted events.
    EXPECT_TRUE(QTest::qWaitFor(
        [view] { return view->palette().color(QPalette::Highlight) == UI::Color::keldora(view->palette()); }, 2'000));
    // "Neu" in the accent: its capsule's rounded end.
    const QImage newButton = view->topBar()->newMenuButton()->grab().toImage();
    EXPECT_EQ(newButton.pixelColor(6, newButton.height() / 2), UI::Color::keldora(view->palette()));
    window.grab().save(QStringLiteral("main-window.png"));
}
