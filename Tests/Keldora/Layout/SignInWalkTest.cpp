// The sign-in screen pressed as a person double-clicks, against the stand-in: in each of its forms every
// button it shows is clicked twice within the double-click interval, the second click after the first
// press's reply came back, when the button is enabled again. No double click sends a second request
// to the sign-in endpoints, nor opens the browser twice. And the pointer resting on the screen: the
// wait for the browser moves none of its buttons.
#include "Support/DoubleClickScope.h"
#include "Support/EventTurns.h"
#include "Support/StandInServer.h"
#include "Support/CountingNetwork.h"

#include "Auth/BrowserSignIn.h"
#include "Auth/LoginModel.h"
#include "Auth/LoginView.h"

#include "KeldoraKit/AuthClient.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

using namespace Keldora;
using namespace KeldoraKit;
using KeldoraTest::StandInServer;

namespace {

// A form of the screen as the walk brings it about, and what a wrong entry in it is.
struct SignInForm {
    const char *name;
    bool secondFactor;
};

void PrintTo(const SignInForm &form, std::ostream *out)
{
    *out << form.name;
}

// The sign-in screen over the stand-in, shown at `size`, with a browser that either hands back a
// refusal at once (the browser sign-in ends as fast as the server answers) or where the person has not
// signed in yet.
class SignInScreen {
protected:
    enum class Browser { refuses, waits };

    SignInScreen(Browser browser, QSize size)
        : m_browserRefuses(browser == Browser::refuses)
    {
        m_view.resize(size);
        m_view.show();
    }

    bool openBrowser(const QUrl &)
    {
        ++m_browserOpened;
        if (m_browserRefuses)
            QTimer::singleShot(0, &m_browser,
                               [this] { m_browser.deliver(QUrl(QStringLiteral("keldora://auth?error=blocked"))); });
        return true;
    }

    const bool m_browserRefuses;
    StandInServer m_server;
    KeldoraTest::CountingNetwork m_network;
    std::shared_ptr<AuthClient> m_auth = std::make_shared<AuthClient>(
        m_server.apiBase(), std::make_shared<MemoryTokenStore>(), DeviceInfo::current(), networkSend(&m_network));
    int m_browserOpened = 0;
    BrowserSignIn m_browser{[this](const QUrl &url) { return openBrowser(url); }};
    int m_signedIn = 0;
    LoginModel m_model{m_auth, &m_browser, [this] { ++m_signedIn; }, [this] { return m_server.server(); }};
    LoginView m_view{&m_model};
};

class SignInWalk : public ::testing::TestWithParam<SignInForm>, protected SignInScreen {
protected:
    SignInWalk()
        : SignInScreen(Browser::refuses, QSize(1280, 800))
    {
    }

    void type(const char *field, const QString &text)
    {
        auto *edit = m_view.findChild<QLineEdit *>(QString::fromLatin1(field));
        ASSERT_TRUE(edit);
        edit->clear();
        QTest::keyClicks(edit, text);
    }

    // Until the press's requests came back and the screen is ready for the next press.
    void settle()
    {
        ASSERT_TRUE(QTest::qWaitFor([this] { return !m_model.isBusy() && m_network.idle(); }, 30'000));
        KeldoraTest::turnEventLoop();
    }

    // Brings the screen to `form` with a wrong entry in it: a wrong password, refused once already, or
    // a wrong code of the member's second factor by e-mail.
    void reach(const SignInForm &form)
    {
        const KeldoraTest::DoubleClickScope past(0); // the presses that lead there are no double clicks
        if (form.secondFactor && !m_model.mfa()) {
            type("email", StandInServer::demoMember);
            type("password", StandInServer::demoPassword);
            QTest::mouseClick(m_view.findChild<QPushButton *>(QStringLiteral("signIn")), Qt::LeftButton);
            settle();
            ASSERT_TRUE(m_model.mfa().has_value());
        }
        if (form.secondFactor) {
            type("code", QStringLiteral("000000"));
            return;
        }
        type("email", StandInServer::demoAdmin);
        type("password", QStringLiteral("falsch"));
        if (!m_model.error()) {
            QTest::mouseClick(m_view.findChild<QPushButton *>(QStringLiteral("signIn")), Qt::LeftButton);
            settle();
            ASSERT_TRUE(m_model.error().has_value()) << "the refusal the walk starts after";
        }
    }

    // The buttons the screen shows now, in their order.
    QList<QPushButton *> shownButtons() const
    {
        QList<QPushButton *> shown;
        for (QPushButton *button : m_view.findChildren<QPushButton *>()) {
            if (button->isVisibleTo(&m_view) && button->isEnabled())
                shown.append(button);
        }
        return shown;
    }
};

TEST_P(SignInWalk, EachButtonDoubleClickedSendsOnce)
{
    const SignInForm &form = GetParam();
    reach(form);
    if (HasFatalFailure())
        return;
    const QList<QPushButton *> buttons = shownButtons();
    ASSERT_FALSE(buttons.isEmpty());
    QStringList pressed;
    for (int index = 0; index < buttons.size(); ++index) {
        reach(form);
        QPushButton *button = shownButtons().value(index);
        if (button != buttons.at(index))
            break; // the form changed ("Zurück"): its other buttons were walked before it
        const QString name = button->text();
        pressed << name;
        SCOPED_TRACE(name.toStdString());
        const int requestsBefore = m_network.sentInAll();
        const int openedBefore = m_browserOpened;
        {
            // An hour: a busy machine keeps the second click within it.
            const KeldoraTest::DoubleClickScope doubleClick(3'600'000);
            QTest::mouseClick(button, Qt::LeftButton);
            settle();
            QTest::mouseClick(button, Qt::LeftButton);
            settle();
        }
        EXPECT_LE(m_network.sentInAll() - requestsBefore, 1) << "requests by name: " << [this] {
            QStringList names;
            for (auto sent = m_network.sentByName().cbegin(); sent != m_network.sentByName().cend(); ++sent)
                names << QStringLiteral("%1 %2").arg(sent.key()).arg(sent.value());
            return names.join(u", ").toStdString();
        }();
        EXPECT_LE(m_browserOpened - openedBefore, 1);
        EXPECT_EQ(m_signedIn, 0);
    }
    // The walk found the buttons that send: each form's own.
    const QStringList sending = form.secondFactor
        ? QStringList{QStringLiteral("Bestätigen"), QStringLiteral("Code erneut senden")}
        : QStringList{QStringLiteral("Anmelden"), QStringLiteral("Mit Google")};
    for (const QString &name : sending)
        EXPECT_TRUE(pressed.contains(name)) << name.toStdString() << " among " << pressed.join(u", ").toStdString();
}

// The pointer resting on the sign-in screen: the row that waits for the browser comes and goes, and
// none of the screen's buttons moves, at both window sizes.
class PointerRestWalkOfTheSignIn : public ::testing::TestWithParam<QSize>, protected SignInScreen {
protected:
    PointerRestWalkOfTheSignIn()
        : SignInScreen(Browser::waits, GetParam())
    {
    }

    // Every button the screen shows, with where it lies on the screen.
    QHash<QString, QRect> buttonPlaces() const
    {
        QHash<QString, QRect> places;
        for (const QPushButton *button : m_view.findChildren<QPushButton *>()) {
            if (button->isVisibleTo(&m_view))
                places.insert(button->text(), QRect(button->mapTo(&m_view, QPoint()), button->size()));
        }
        return places;
    }
};

TEST_P(PointerRestWalkOfTheSignIn, TheBrowsersWaitMovesNoButton)
{
    auto *google = m_view.findChild<QPushButton *>(QStringLiteral("google"));
    ASSERT_NE(google, nullptr);
    const QHash<QString, QRect> before = buttonPlaces();
    ASSERT_TRUE(before.contains(QStringLiteral("Mit Apple")));
    QTest::mouseClick(google, Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return m_model.waitsForBrowser(); }, 30'000));
    KeldoraTest::turnEventLoop();
    EXPECT_EQ(m_browserOpened, 1);
    QHash<QString, QRect> waiting = buttonPlaces();
    EXPECT_TRUE(waiting.contains(QStringLiteral("Abbrechen"))) << "the wait shows no way to end it";
    const auto *note = m_view.findChild<QWidget *>(QStringLiteral("browserWait"))->findChild<QLabel *>();
    ASSERT_NE(note, nullptr);
    EXPECT_GE(note->height(), note->heightForWidth(note->width())) << "the wait's note is cut off";
    waiting.remove(QStringLiteral("Abbrechen"));
    EXPECT_EQ(waiting, before) << "the browser's wait moved the buttons";

    QTest::mouseClick(m_view.findChild<QPushButton *>(QStringLiteral("cancelBrowser")), Qt::LeftButton);
    ASSERT_TRUE(QTest::qWaitFor([this] { return !m_model.waitsForBrowser() && !m_model.isBusy(); }, 30'000));
    KeldoraTest::turnEventLoop();
    EXPECT_EQ(buttonPlaces(), before) << "the wait's end moved the buttons";
}

INSTANTIATE_TEST_SUITE_P(WindowSizes, PointerRestWalkOfTheSignIn, testing::Values(QSize(1280, 800), QSize(1024, 700)),
                         [](const auto &info) {
                             return std::string(info.param.width() == 1280 ? "At1280x800" : "At1024x700");
                         });

INSTANTIATE_TEST_SUITE_P(Forms, SignInWalk,
                         testing::Values(SignInForm{"credentialsAfterARefusal", false},
                                         SignInForm{"secondFactorByMail", true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
