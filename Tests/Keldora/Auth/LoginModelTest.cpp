// The sign-in screen's logic against the stand-in server, without a window.
#include "Database.h"
#include "Support/Await.h"
#include "Support/DoubleClickScope.h"
#include "Support/EventTurns.h"
#include "Support/StandInServer.h"

#include "Auth/BrowserSignIn.h"
#include "Auth/LoginModel.h"
#include "Auth/LoginView.h"
#include "UI/RemoteIconCache.h"

#include "KeldoraKit/PKCE.h"

#include <QNetworkAccessManager>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <httplib.h>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace KeldoraKit;
using KeldoraTest::await;
using KeldoraTest::StandInServer;

namespace {

class SignInScreen : public testing::Test {
protected:
    static void SetUpTestSuite() { s_server = new StandInServer; }
    static void TearDownTestSuite() { delete s_server; }

    // A browser that approves the stand-in's local sign-in page at once and hands back its answer.
    bool approve(const QUrl &start)
    {
        m_opened.append(start);
        if (!m_browserAnswers)
            return true; // a tab closed, or a desktop that never hands the answer over
        const QUrl callback = approvedCallback(start);
        QTimer::singleShot(0, &m_browser, [this, callback] { m_browser.deliver(callback); });
        return true;
    }
    // The address the sign-in page opened at `start` answers with once the demo admin approves it.
    static QUrl approvedCallback(const QUrl &start)
    {
        const QString challenge = QUrlQuery(start).queryItemValue(QStringLiteral("app"));
        httplib::Client page(s_server->server().host().toStdString(), s_server->server().port());
        const auto answer =
            page.Post(start.path().replace(QStringLiteral("/start"), QStringLiteral("/approve")).toStdString(),
                      StandInServer::browserApprovalForm(challenge).toStdString(), "application/x-www-form-urlencoded");
        return answer ? QUrl(QString::fromStdString(answer->get_header_value("Location"))) : QUrl();
    }

    StandInServer *server() { return s_server; }
    static StandInServer *s_server;
    // Each action of a test is a press of its own, however soon after the last.
    const KeldoraTest::DoubleClickScope m_pressesApart{0};
    QNetworkAccessManager m_network;
    std::shared_ptr<AuthClient> m_auth = std::make_shared<AuthClient>(
        s_server->apiBase(), std::make_shared<MemoryTokenStore>(), DeviceInfo::current(), networkSend(&m_network));
    QList<QUrl> m_opened;
    bool m_browserAnswers = true;
    BrowserSignIn m_browser{[this](const QUrl &url) { return approve(url); }};
    int m_signedIn = 0;
    LoginModel m_model{m_auth, &m_browser, [this] { ++m_signedIn; }, [] { return s_server->server(); }};
};

StandInServer *SignInScreen::s_server = nullptr;

TEST_F(SignInScreen, ButtonsFollowTheInput)
{
    EXPECT_FALSE(m_model.canSignIn());
    m_model.email = QStringLiteral(" jonas@studio-lichtblick.de ");
    EXPECT_FALSE(m_model.canSignIn());
    m_model.password = QStringLiteral("x");
    EXPECT_TRUE(m_model.canSignIn());
    EXPECT_TRUE(m_model.showsProviders());
    EXPECT_EQ(m_model.subtitle(), QStringLiteral("Melde dich mit deinem Konto an."));
    m_model.code = QStringLiteral(" \t12345 \t");
    EXPECT_FALSE(m_model.canVerify());
    m_model.code = QStringLiteral("ab c12");
    EXPECT_TRUE(m_model.canVerify());
}

TEST_F(SignInScreen, WrongPasswordShowsTheServersMessage)
{
    m_model.email = StandInServer::demoAdmin;
    m_model.password = QStringLiteral("falsch");
    await(m_model.signIn());
    EXPECT_EQ(m_model.error(), QStringLiteral("E-Mail-Adresse oder Passwort ist falsch."));
    EXPECT_FALSE(m_model.isBusy());
    EXPECT_EQ(m_signedIn, 0);
}

TEST_F(SignInScreen, SecondFactorByApp)
{
    m_model.email = QStringLiteral("\tlena@studio-lichtblick.de ");
    m_model.password = StandInServer::demoPassword;
    await(m_model.signIn());
    ASSERT_TRUE(m_model.mfa().has_value());
    EXPECT_EQ(m_model.subtitle(), QStringLiteral("Gib den Code aus deiner Authenticator-App ein."));
    EXPECT_FALSE(m_model.showsResend());
    EXPECT_FALSE(m_model.showsProviders());

    m_model.code = QStringLiteral("000000");
    await(m_model.verify());
    EXPECT_EQ(m_model.error(), QStringLiteral("Der Code ist ungültig."));
    EXPECT_TRUE(m_model.mfa().has_value());

    m_model.code = QStringLiteral(" ") + s_server->demoTotpCode();
    await(m_model.verify());
    EXPECT_FALSE(m_model.error().has_value());
    EXPECT_EQ(m_signedIn, 1);
}

TEST_F(SignInScreen, SecondFactorByMailWithResendAndBack)
{
    m_model.email = StandInServer::demoMember;
    m_model.password = StandInServer::demoPassword;
    await(m_model.signIn());
    ASSERT_TRUE(m_model.mfa().has_value());
    EXPECT_EQ(m_model.subtitle(), QStringLiteral("Wir haben dir einen Code per E-Mail geschickt."));
    EXPECT_TRUE(m_model.showsResend());
    const auto mailsSent = [] {
        KeldoraServer::Database database(s_server->databasePath());
        auto mails = database.prepare("SELECT COUNT(*) FROM outbox WHERE message_id IS NULL");
        mails.step();
        return mails.integer(0);
    };
    const qint64 before = mailsSent();
    await(m_model.resend());
    EXPECT_FALSE(m_model.error().has_value());
    EXPECT_EQ(mailsSent(), before + 1);

    m_model.code = QStringLiteral("123");
    m_model.back();
    EXPECT_FALSE(m_model.mfa().has_value());
    EXPECT_TRUE(m_model.code.isEmpty());
    EXPECT_EQ(m_model.email, StandInServer::demoMember);
    await(m_model.resend()); // without a pending factor nothing happens
    EXPECT_FALSE(m_model.isBusy());
    EXPECT_EQ(mailsSent(), before + 1);
}

TEST_F(SignInScreen, BrowserSignInExchangesTheCallback)
{
    await(m_model.oauth(QStringLiteral("google")));
    EXPECT_FALSE(m_model.error().has_value()) << qPrintable(m_model.error().value_or(QString()));
    EXPECT_EQ(m_signedIn, 1);
    ASSERT_EQ(m_opened.size(), 1);
    EXPECT_EQ(m_opened.first().path(), QStringLiteral("/api/auth/google/start"));
    EXPECT_EQ(QUrlQuery(m_opened.first()).queryItems().size(), 1);
    EXPECT_EQ(QUrlQuery(m_opened.first()).queryItemValue(QStringLiteral("app")).size(), 43);
}

TEST_F(SignInScreen, BrowserWaitCanBeCancelledAndTriedAgain)
{
    m_browserAnswers = false;
    m_model.email = StandInServer::demoAdmin;
    m_model.password = StandInServer::demoPassword;
    LoginView view(&m_model);
    view.show();
    auto *google = view.findChild<QPushButton *>(QStringLiteral("google"));
    auto *waitRow = view.findChild<QWidget *>(QStringLiteral("browserWait"));
    ASSERT_TRUE(google && waitRow);
    EXPECT_FALSE(waitRow->isVisible());

    auto waiting = m_model.oauth(QStringLiteral("google"));
    EXPECT_TRUE(m_model.waitsForBrowser());
    EXPECT_EQ(m_model.browserWaitNote(),
              QStringLiteral("Melde dich im Browser an. Ohne Antwort endet das Warten nach 5 Minuten."));
    EXPECT_TRUE(waitRow->isVisible());
    EXPECT_FALSE(google->isEnabled());
    EXPECT_FALSE(view.findChild<QPushButton *>(QStringLiteral("signIn"))->isEnabled());

    view.findChild<QPushButton *>(QStringLiteral("cancelBrowser"))->click();
    await(std::move(waiting));
    EXPECT_EQ(m_model.error(), QStringLiteral("Die Anmeldung wurde abgebrochen."));
    EXPECT_FALSE(m_model.isBusy());
    EXPECT_FALSE(waitRow->isVisible());
    EXPECT_TRUE(google->isEnabled());
    EXPECT_TRUE(view.findChild<QPushButton *>(QStringLiteral("signIn"))->isEnabled());
    EXPECT_EQ(m_signedIn, 0);

    // The next attempt starts afresh and signs in.
    m_browserAnswers = true;
    google->click();
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_signedIn == 1; }, 10'000));
    EXPECT_FALSE(m_model.error().has_value());
}

TEST_F(SignInScreen, AnAbandonedBrowserSignInLeavesNoSession)
{
    // The user closes the browser tab; the wait runs out.
    m_browserAnswers = false;
    BrowserSignIn browser([this](const QUrl &url) { return approve(url); }, std::chrono::milliseconds(1));
    LoginModel screen(
        m_auth, &browser, [this] { ++m_signedIn; }, [] { return s_server->server(); });
    await(screen.oauth(QStringLiteral("google")));
    EXPECT_EQ(screen.error(), QStringLiteral("Der Browser hat nicht rechtzeitig geantwortet. Bitte erneut versuchen."));
    EXPECT_FALSE(screen.isBusy());

    // The abandoned page, approved later, answers to nobody, and its code is worth nothing without the
    // verifier that only the abandoned attempt knew.
    ASSERT_EQ(m_opened.size(), 1);
    const QUrl late = approvedCallback(m_opened.first());
    const QString code = QUrlQuery(late).queryItemValue(QStringLiteral("code"));
    ASSERT_FALSE(code.isEmpty()) << qPrintable(late.toString());
    EXPECT_FALSE(browser.deliver(late));
    EXPECT_ANY_THROW(await(m_auth->exchange(code, PKCE::makeVerifier())));
    EXPECT_EQ(m_signedIn, 0);
    EXPECT_FALSE(await(m_auth->hasStoredSession()));
}

TEST_F(SignInScreen, ASignInThatEndsAfterItsScreenIsGoneStillCounts)
{
    auto screen = std::make_unique<LoginModel>(
        m_auth, &m_browser, [this] { ++m_signedIn; }, [] { return s_server->server(); });
    screen->email = StandInServer::demoAdmin;
    screen->password = StandInServer::demoPassword;
    auto signingIn = screen->signIn();
    screen.reset(); // the root view shows another screen meanwhile
    await(std::move(signingIn));
    EXPECT_EQ(m_signedIn, 1);
}

TEST_F(SignInScreen, TheViewSubmitsFromEMailAndShowsItsSymbols)
{
    QTemporaryDir folder;
    const QUrl server(QStringLiteral("http://127.0.0.1:1"));
    // The logo is on disk already, so the cache answers without the server.
    QImage logo(32, 32, QImage::Format_ARGB32);
    logo.fill(Qt::blue);
    const auto address = UI::RemoteIconCache::address(QStringLiteral("/icons/integrations/google.png"), server);
    ASSERT_TRUE(address && logo.save(folder.filePath(UI::RemoteIconCache::fileName(*address)), "PNG"));
    UI::RemoteIconCache icons(&m_network, folder.path(), [server] { return server; });

    LoginView view(&m_model, &icons);
    view.show();
    auto *google = view.findChild<QPushButton *>(QStringLiteral("google"));
    EXPECT_FALSE(view.findChild<QPushButton *>(QStringLiteral("apple"))->icon().isNull());
    EXPECT_TRUE(QTest::qWaitFor([google] { return !google->icon().isNull(); }, 5'000));

    auto *email = view.findChild<QLineEdit *>(QStringLiteral("email"));
    auto *password = view.findChild<QLineEdit *>(QStringLiteral("password"));
    QTest::keyClicks(email, StandInServer::demoAdmin);
    QTest::keyClick(email, Qt::Key_Return); // no password yet: on to it
    EXPECT_FALSE(m_model.isBusy());
    QTest::keyClicks(password, QStringLiteral("falsch"));
    QTest::keyClick(email, Qt::Key_Return); // complete: signs in
    EXPECT_TRUE(m_model.isBusy());
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_model.error().has_value(); }, 10'000));
    EXPECT_TRUE(view.findChild<QLabel *>(QStringLiteral("errorSymbol"))->isVisible());
    EXPECT_FALSE(view.findChild<QLabel *>(QStringLiteral("errorSymbol"))->pixmap().isNull());
    // The server's message is shown as it came, never read as rich text.
    EXPECT_EQ(view.findChild<QLabel *>(QStringLiteral("error"))->textFormat(), Qt::PlainText);
}

// Where each field and button of the form lies on the screen.
QList<std::pair<QString, QRect>> placesOf(const LoginView &view)
{
    QList<std::pair<QString, QRect>> places;
    for (const QWidget *control : view.findChildren<QWidget *>()) {
        if ((qobject_cast<const QLineEdit *>(control) || qobject_cast<const QPushButton *>(control))
            && control->isVisible())
            places.append({control->objectName() + u'/' + control->property("text").toString(),
                           QRect(control->mapToGlobal(QPoint(0, 0)), control->size())});
    }
    return places;
}

// The error under the form takes room kept for it: nothing of the form moves when it shows, nor when
// it changes, in a window of either size, for a refusal and for the reason of a sign-out.
TEST_F(SignInScreen, TheErrorMovesNothingOfTheForm)
{
    for (const QSize size : {QSize(1280, 800), QSize(1024, 700)}) {
        SCOPED_TRACE(size.width());
        LoginModel model{m_auth, &m_browser, [this] { ++m_signedIn; }, [] { return s_server->server(); }};
        LoginView view(&model);
        view.resize(size);
        view.show();
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
        const auto before = placesOf(view);
        ASSERT_FALSE(before.isEmpty());

        model.email = StandInServer::demoAdmin;
        model.password = QStringLiteral("falsch");
        await(model.signIn());
        ASSERT_TRUE(model.error().has_value());
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
        EXPECT_EQ(placesOf(view), before) << "after: " << qPrintable(*model.error());

        model.tell(QStringLiteral("Deine Anmeldung ist abgelaufen. Bitte melde dich neu an."));
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(view));
        EXPECT_EQ(placesOf(view), before) << "after the reason of a sign-out";
    }
}

TEST(BrowserCallbacks, AWaitWithoutAnswerEnds)
{
    QNetworkAccessManager network;
    const auto auth =
        std::make_shared<AuthClient>(QUrl(QStringLiteral("http://127.0.0.1:1/api/v1")),
                                     std::make_shared<MemoryTokenStore>(), DeviceInfo{}, networkSend(&network));
    BrowserSignIn browser([](const QUrl &) { return true; }, std::chrono::milliseconds(1));
    LoginModel model(
        auth, &browser, [] {}, [] { return QUrl(QStringLiteral("http://127.0.0.1:1")); });
    await(model.oauth(QStringLiteral("apple")));
    EXPECT_EQ(model.error(), QStringLiteral("Der Browser hat nicht rechtzeitig geantwortet. Bitte erneut versuchen."));
    EXPECT_FALSE(model.isBusy());
    EXPECT_FALSE(model.waitsForBrowser());
    EXPECT_FALSE(browser.deliver(QUrl(QStringLiteral("keldora://auth?code=late"))));
}

TEST(BrowserCallbacks, AreTakenOnlyWhileASignInWaitsAndOnlyOnce)
{
    BrowserSignIn browser([](const QUrl &) { return true; });
    EXPECT_FALSE(browser.deliver(QUrl(QStringLiteral("keldora://auth?code=early"))));
    auto waiting = browser.authenticate(QUrl(QStringLiteral("http://127.0.0.1/start")));
    EXPECT_TRUE(browser.isWaiting());
    EXPECT_TRUE(browser.deliver(QUrl(QStringLiteral("keldora://auth?code=first"))));
    EXPECT_FALSE(browser.deliver(QUrl(QStringLiteral("keldora://auth?code=second"))));
    EXPECT_EQ(await(std::move(waiting)), QUrl(QStringLiteral("keldora://auth?code=first")));
}

TEST(BrowserCallbacks, UnexpectedAnswersAreRefused)
{
    QNetworkAccessManager network;
    const auto auth =
        std::make_shared<AuthClient>(QUrl(QStringLiteral("http://127.0.0.1:1/api/v1")),
                                     std::make_shared<MemoryTokenStore>(), DeviceInfo{}, networkSend(&network));
    for (const auto &[callback, message] :
         {std::pair{QStringLiteral("https://example.org/?code=1"),
                    QStringLiteral("Unerwartete Antwort der Anmeldung.")},
          std::pair{QStringLiteral("keldora://auth?error=blocked"), QStringLiteral("Dieses Konto ist gesperrt.")}}) {
        BrowserSignIn *answering = nullptr;
        BrowserSignIn browser([&answering, url = QUrl(callback)](const QUrl &) {
            QTimer::singleShot(0, answering, [answering, url] { answering->deliver(url); });
            return true;
        });
        answering = &browser;
        int signedIn = 0;
        LoginModel model(
            auth, &browser, [&] { ++signedIn; }, [] { return QUrl(QStringLiteral("http://127.0.0.1:1")); });
        await(model.oauth(QStringLiteral("apple")));
        EXPECT_EQ(model.error(), message);
        EXPECT_EQ(signedIn, 0);
    }
}

} // namespace
