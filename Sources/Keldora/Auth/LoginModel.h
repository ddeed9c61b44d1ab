#pragma once

#include "KeldoraKit/AuthClient.h"

#include <QCoroTask>
#include <QObject>
#include <QUrl>

#include <functional>
#include <optional>

namespace Keldora {

class BrowserSignIn;

// The sign-in screen's state and actions: password with a second factor by app or by e-mail, and
// the browser sign-in. Runs without a window; the view only shows it.
class LoginModel : public QObject {
    Q_OBJECT

public:
    struct PendingFactor {
        QString challenge;
        QString factor;
    };

    // What one action ended in: a second factor to ask for, the user signed in, or neither.
    struct Step {
        std::optional<PendingFactor> mfa;
        bool signedIn = false;
    };

    // `signedIn` is the application model's; `server` gives the server address at every press.
    LoginModel(std::shared_ptr<KeldoraKit::AuthClient> auth, BrowserSignIn *browser, std::function<void()> signedIn,
               std::function<QUrl()> server, QObject *parent = nullptr);

    QString email;
    QString password;
    QString code;

    const std::optional<PendingFactor> &mfa() const { return m_mfa; }
    // Whether an action of the screen runs: its claim of the write runner is the one busy state.
    bool isBusy() const;
    const std::optional<QString> &error() const { return m_error; }
    // Shows `text` where a failure shows, until the next action: why the user was signed out.
    void tell(const QString &text);

    QString mfaHint() const;
    QString subtitle() const;
    bool canSignIn() const;
    bool canVerify() const;
    bool showsResend() const;
    bool showsProviders() const { return !m_mfa; }
    // While the browser sign-in waits for the browser's answer: the note that says how long it
    // waits, and the way to stop waiting.
    bool waitsForBrowser() const;
    QString browserWaitNote() const;
    void cancelBrowser();

    QCoro::Task<> signIn();
    QCoro::Task<> verify();
    QCoro::Task<> resend();
    QCoro::Task<> oauth(QString provider);
    void back();

    // The address the browser sign-in starts at for a provider and a code challenge.
    static QUrl startAddress(const QUrl &server, const QString &provider, const QString &challenge);

Q_SIGNALS:
    void changed();

private:
    // The names the screen's actions claim the write runner by, this screen's own.
    struct ActionNames {
        QString signIn;
        QString verify;
        QString resend;
        QString browser;
    };
    using MakeStep = std::function<QCoro::Task<Step>()>;

    // The frame of every action: it runs under the write runner's claim of `name`, so that a second
    // press while it runs, or within the double-click interval after it, is part of it; the step is
    // made only once the claim is taken. Its failure becomes the error text.
    QCoro::Task<> perform(QString name, MakeStep step);

    std::shared_ptr<KeldoraKit::AuthClient> m_auth;
    BrowserSignIn *m_browser;
    std::function<void()> m_signedIn;
    std::function<QUrl()> m_server;
    ActionNames m_names;
    std::optional<PendingFactor> m_mfa;
    std::optional<QString> m_error;
};

} // namespace Keldora
