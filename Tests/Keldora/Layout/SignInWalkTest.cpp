// The sign-in screen pressed as a person double-clicks, against the stand-in: in each of its forms every
// button it shows is clicked twice within the double-click interval, the second click after the first
// press's reply came back, when the button is enabled again. No double click sends a second request
// to the sign-in endpoints, nor opens the browser twice.
#include "Support/DoubleClickScope.h"
#include "Support/EventTurns.h"
#include "Support/StandInServer.h"
#include "Support/CountingNetwork.h"

#include "Auth/BrowserSignIn.h"
#include "Auth/LoginModel.h"
#include "Auth/LoginView.h"

#include "KeldoraKit/AuthClient.h"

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

class SignInWalk : public ::testing::TestWithParam<SignInForm> {
protected:
    SignInWalk()
    {
        m_view.resize(1280, 800);
        m_view.show();
    }

    // A browser that hands back a refusal at once: the browser sign-in ends as fast as the server answers.
    bool refuseInTheBrowser(const QUrl &)
    {
        ++m_browserOpened;
        QTimer::singleShot(0, &m_browser,
                           [this] { m_browser.deliver(QUrl(QStringLiteral("keldora://auth?error=blocked"))); });
        return true;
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

    StandInServer m_server;
    KeldoraTest::CountingNetwork m_network;
    std::shared_ptr<AuthClient> m_auth = std::make_shared<AuthClient>(
        m_server.apiBase(), std::make_shared<MemoryTokenStore>(), DeviceInfo::current(), networkSend(&m_network));
    int m_browserOpened = 0;
    BrowserSignIn m_browser{[this](const QUrl &url) { return refuseInTheBrowser(url); }};
    int m_signedIn = 0;
    LoginModel m_model{m_auth, &m_browser, [this] { ++m_signedIn; }, [this] { return m_server.server(); }};
    LoginView m_view{&m_model};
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

INSTANTIATE_TEST_SUITE_P(Forms, SignInWalk,
                         testing::Values(SignInForm{"credentialsAfterARefusal", false},
                                         SignInForm{"secondFactorByMail", true}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
