// The root view's choice of screen, a fresh start against the stand-in server, and a start while
// the server cannot be reached.
#include "Keldora/ApplicationModel/LockingKeyring.h"
#include "Keldora/Shell/RootWindow.h"
#include "Support/Await.h"
#include "Support/Printers.h"
#include "Support/ServerSettingScope.h"
#include "Support/StandInServer.h"

#include "ApplicationModel/AppModel.h"
#include "ApplicationModel/AppUpdater.h"
#include "Shell/MainView.h"
#include "Shell/MainWindow.h"
#include "ApplicationModel/MinimumVersion.h"
#include "Shell/RootView.h"
#include "Shell/Sidebar/Appearance.h"
#include "Shell/Sidebar/NavRow.h"
#include "Shell/Sidebar/SectionList.h"
#include "Shell/Sidebar/SidebarView.h"
#include "Shell/TopBar/NewMenu.h"
#include "Shell/TopBar/TopBar.h"
#include "Auth/BrowserSignIn.h"
#include "Auth/LoginView.h"
#include "UI/Color.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMetaEnum>
#include <QNetworkAccessManager>
#include <QPushButton>
#include <QScreen>
#include <QTest>
#include <QTimer>

#include <QCoroSignal>

#include <gtest/gtest.h>

#include <array>

using namespace Keldora;
using namespace KeldoraKit;

namespace {

using KeldoraTest::RootWindow;
using KeldoraTest::storedSession;
using Status = AppModel::Status;

// The first three members are the arguments of chooseRootScreen, in its order; the last is the
// screen expected for them.
struct ScreenCase {
    bool updateRequired;
    std::optional<QString> minimum;
    Status status;
    RootScreen screen;
};

void PrintTo(const ScreenCase &c, std::ostream *out)
{
    // Indexed by the value of RootScreen, so the names must stay in the order of its enumerators;
    // at() throws for a screen that has no name here. The printed text also goes into the names of
    // the tests.
    static constexpr std::array screens{"updateRequired", "loading", "signIn", "main", "offline"};
    *out << (c.updateRequired ? "update required" : "current") << " minimum "
         << (c.minimum ? c.minimum->toStdString() : "none") << ' '
         << QMetaEnum::fromType<Status>().valueToKey(int(c.status)) << " shows " << screens.at(std::size_t(c.screen));
}

class ScreenChoice : public testing::TestWithParam<ScreenCase> {};

TEST_P(ScreenChoice, GateFirstThenStatus)
{
    EXPECT_EQ(chooseRootScreen(GetParam().updateRequired, GetParam().minimum, GetParam().status), GetParam().screen);
}

// The gate needs both the flag and a minimum version. With both, even a signed-in user gets the
// update screen; the flag without a minimum lets the signed-out status lead to the sign-in, and a
// minimum of 1.0 without the flag leaves the loading screen in place.
INSTANTIATE_TEST_SUITE_P(
    Table, ScreenChoice,
    testing::Values(ScreenCase{true, QStringLiteral("9.0"), Status::signedIn, RootScreen::updateRequired},
                    ScreenCase{true, QStringLiteral("9.0"), Status::loading, RootScreen::updateRequired},
                    ScreenCase{true, QStringLiteral("9.0"), Status::offline, RootScreen::updateRequired},
                    ScreenCase{true, std::nullopt, Status::signedOut, RootScreen::signIn},
                    ScreenCase{false, QStringLiteral("1.0"), Status::loading, RootScreen::loading},
                    ScreenCase{false, std::nullopt, Status::signedIn, RootScreen::main},
                    ScreenCase{false, std::nullopt, Status::offline, RootScreen::offline}),
    [](const auto &info) { return KeldoraTest::rowName(info.index, testing::PrintToString(info.param)); });

// A keyring that answers its reads only once told to, as a slow one does while the program starts.
class HeldKeyring final : public TokenStore {
public:
    explicit HeldKeyring(std::optional<QString> token)
        : m_token(std::move(token))
    {
        m_answer.setSingleShot(true);
    }

    bool asked() const { return m_asked; }
    // A timeout of 0 fires on a later turn of the event loop, so load() resumes from there and not
    // inside this call. Call it only once asked() is true: a timeout with no load waiting for it
    // is lost.
    void answer() { m_answer.start(0); }

    QCoro::Task<std::optional<QString>> load() override
    {
        // Set before the wait, so asked() turns true while the read is still held. The token is
        // looked at after the wait, so a save or clear in between decides what is returned.
        m_asked = true;
        co_await qCoro(&m_answer, &QTimer::timeout);
        co_return m_token;
    }
    QCoro::Task<> save(QString token) override
    {
        // Done without waiting, as is clear(): only reads are held back.
        m_token = std::move(token);
        co_return;
    }
    QCoro::Task<> clear() override
    {
        m_token.reset();
        co_return;
    }

private:
    std::optional<QString> m_token;
    QTimer m_answer;
    bool m_asked = false;
};

TEST(RootWindows, StartLoadingThenAskToSignIn)
{
    KeldoraTest::StandInServer server;
    RootWindow main(server.apiBase(), std::make_shared<MemoryTokenStore>());
    ASSERT_TRUE(main.root());
    // Checked without waiting, since loading has to be the screen from the start; the next check
    // waits for the change.
    EXPECT_EQ(main.root()->screen(), RootScreen::loading);
    ASSERT_TRUE(main.shows(RootScreen::signIn));
    EXPECT_TRUE(qobject_cast<LoginView *>(main.root()->currentScreen()));
    EXPECT_EQ(main.window().minimumSize(), QSize(900, 600));
    // It opens within the room the screen has, short of its minimum.
    const QSize room = main.window().screen()->availableSize().expandedTo(main.window().minimumSize());
    EXPECT_LE(main.window().width(), room.width());
    EXPECT_LE(main.window().height(), room.height());
    // The picture is for a person to look at; the test does not check whether it could be saved.
    main.window().grab().save(QStringLiteral("sign-in-screen.png"));
}

// While the keyring is read, the main view is built behind the loading indicator: the restored
// session is shown that very view, and a start without a session drops it for the sign-in.
TEST(RootWindows, BuildTheMainViewWhileTheKeyringIsRead)
{
    KeldoraTest::StandInServer server;
    for (const bool stored : {true, false}) {
        SCOPED_TRACE(stored ? "a session stored" : "no session stored");
        const auto keyring = std::make_shared<HeldKeyring>(
            stored ? std::optional(storedSession(server, KeldoraTest::StandInServer::demoAdmin)) : std::nullopt);
        RootWindow main(server.apiBase(), keyring);
        // Waits until the read has begun and the view exists. The token is still held back at this
        // point, so the view cannot have been built because of it.
        ASSERT_TRUE(QTest::qWaitFor([&] { return keyring->asked() && main.root()->findChild<MainView *>(); }, 10'000));
        // Remembers this very object: with a session it must become the current screen, without
        // one the pointer must turn null when the view is deleted.
        const QPointer<MainView> early = main.root()->findChild<MainView *>();
        EXPECT_EQ(main.root()->screen(), RootScreen::loading);
        // findChild also returns hidden widgets, which is how the view is reached behind the
        // loading screen.
        EXPECT_FALSE(early->isVisible());

        keyring->answer();
        ASSERT_TRUE(main.shows(stored ? RootScreen::main : RootScreen::signIn));
        if (stored) {
            EXPECT_EQ(main.root()->currentScreen(), early.data());
            EXPECT_TRUE(early->isVisible());
            // Built before the session was confirmed, it still asks for the news once it is.
            EXPECT_TRUE(QTest::qWaitFor([&] { return server.log().contains("news.status"); }, 10'000));
        } else {
            EXPECT_TRUE(QTest::qWaitFor([&] { return early.isNull(); }, 10'000));
        }
    }
}

TEST(RootWindows, StartOfflineOfferARetryAndAskForTheVersionOnActivation)
{
    KeldoraTest::StandInServer server;
    const KeldoraTest::ServerSettingScope setting(server.server());
    // The refresh reads the token; asked again, the keyring has locked.
    const auto keyring =
        std::make_shared<KeldoraTest::LockingKeyring>(storedSession(server, KeldoraTest::StandInServer::demoAdmin), 1);
    server.stop();

    RootWindow main(server.apiBase(), keyring);
    ASSERT_TRUE(main.shows(RootScreen::offline));
    EXPECT_EQ(main.model().status(), Status::offline);
    main.window().grab().save(QStringLiteral("offline-screen.png"));

    // The server is back: becoming active again asks for the minimum version.
    server.restart();
    // The test emits the application's own signal, so it does not depend on a window system
    // bringing the program to the front.
    Q_EMIT qGuiApp->applicationStateChanged(Qt::ApplicationActive);
    EXPECT_TRUE(QTest::qWaitFor([&] { return server.log().contains("app-version"); }, 10'000));

    // "Erneut versuchen" starts over, now with the keyring open.
    QPushButton *retry = nullptr;
    for (QPushButton *button : main.root()->currentScreen()->findChildren<QPushButton *>()) {
        if (button->text() == QStringLiteral("Erneut versuchen"))
            retry = button;
    }
    ASSERT_TRUE(retry);
    // Raised before the click, because the retry reads the keyring again and would find it locked.
    keyring->answersLeft = 1'000;
    retry->click();
    ASSERT_TRUE(main.shows(RootScreen::main));
    EXPECT_EQ(main.model().status(), Status::signedIn);
}

TEST(RootWindows, GiveARestoredSuperAdminTheMainWindowWithThePlatform)
{
    KeldoraTest::StandInServer server;
    RootWindow main(
        server.apiBase(),
        std::make_shared<MemoryTokenStore>(storedSession(server, QStringLiteral("plattform@keldora.local"))));
    AppModel &model = main.model();
    MainWindow &window = main.window();
    ASSERT_TRUE(main.shows(RootScreen::main));
    // The main screen can show before the role is known, so the role is waited for separately; the
    // sidebar row and the menu entry checked below belong to it.
    ASSERT_TRUE(QTest::qWaitFor([&] { return model.isSuperAdmin(); }, 10'000));

    const auto *view = qobject_cast<MainView *>(main.root()->currentScreen());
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
    // Asserted before last() is used, which needs a list that is not empty. Adding an entry to
    // this menu means changing the 11, and the platform has to stay at the end.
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
    // Six pixels in from the left at half the height lies in the capsule's end, clear of the
    // label, so the pixel has the colour of the background.
    EXPECT_EQ(newButton.pixelColor(6, newButton.height() / 2), UI::Color::keldora(view->palette()));
    window.grab().save(QStringLiteral("main-window.png"));
}

} // namespace
