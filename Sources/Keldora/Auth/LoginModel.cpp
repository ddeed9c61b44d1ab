#include "LoginModel.h"

#include "Auth/BrowserSignIn.h"

#include "KeldoraKit/Config.h"
#include "KeldoraKit/PKCE.h"

#include <QPointer>
#include <QUrlQuery>

namespace Keldora {

using namespace KeldoraKit;

namespace {

// Blanks and tabs go from both ends; line breaks stay.
QString trimmedBlanks(const QString &text)
{
    qsizetype start = 0;
    qsizetype end = text.size();
    while (start < end && (text[start] == u' ' || text[start] == u'\t'))
        ++start;
    while (end > start && (text[end - 1] == u' ' || text[end - 1] == u'\t'))
        --end;
    return text.mid(start, end - start);
}

} // namespace

LoginModel::LoginModel(std::shared_ptr<AuthClient> auth, BrowserSignIn *browser, std::function<void()> signedIn,
                       std::function<QUrl()> server, QObject *parent)
    : QObject(parent)
    , m_auth(std::move(auth))
    , m_browser(browser)
    , m_signedIn(std::move(signedIn))
    , m_server(std::move(server))
{
}

QString LoginModel::mfaHint() const
{
    return m_mfa && m_mfa->factor == u"email" ? QStringLiteral("Wir haben dir einen Code per E-Mail geschickt.")
                                              : QStringLiteral("Gib den Code aus deiner Authenticator-App ein.");
}

QString LoginModel::subtitle() const
{
    return m_mfa ? mfaHint() : QStringLiteral("Melde dich mit deinem Konto an.");
}

bool LoginModel::canSignIn() const
{
    return !m_busy && !email.isEmpty() && !password.isEmpty();
}

bool LoginModel::canVerify() const
{
    return !m_busy && trimmedBlanks(code).size() >= 6;
}

bool LoginModel::showsResend() const
{
    return m_mfa && m_mfa->factor == u"email";
}

void LoginModel::begin()
{
    m_busy = true;
    m_error.reset();
    Q_EMIT changed();
}

void LoginModel::finish(std::exception_ptr failure)
{
    if (failure)
        m_error = errorMessage(failure);
    m_busy = false;
    Q_EMIT changed();
}

QCoro::Task<> LoginModel::signIn()
{
    const QPointer<LoginModel> self(this);
    const auto auth = m_auth;
    begin();
    std::exception_ptr failure;
    try {
        const LoginResult result = co_await auth->login(trimmedBlanks(email), password);
        if (!self)
            co_return;
        if (const auto *pending = std::get_if<MfaRequired>(&result))
            m_mfa = PendingFactor{pending->challenge, pending->factor};
        else
            m_signedIn();
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        finish(failure);
}

QCoro::Task<> LoginModel::verify()
{
    if (!m_mfa)
        co_return;
    const QPointer<LoginModel> self(this);
    const auto auth = m_auth;
    const QString challenge = m_mfa->challenge;
    begin();
    std::exception_ptr failure;
    try {
        co_await auth->verifyMfa(challenge, trimmedBlanks(code));
        if (!self)
            co_return;
        m_signedIn();
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        finish(failure);
}

QCoro::Task<> LoginModel::resend()
{
    if (!m_mfa)
        co_return;
    const QPointer<LoginModel> self(this);
    const auto auth = m_auth;
    const QString challenge = m_mfa->challenge;
    begin();
    std::exception_ptr failure;
    try {
        co_await auth->sendEmailCode(challenge);
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        finish(failure);
}

void LoginModel::back()
{
    m_mfa.reset();
    code.clear();
    Q_EMIT changed();
}

QUrl LoginModel::startAddress(const QUrl &server, const QString &provider, const QString &challenge)
{
    QUrl start = Config::appendingPath(server, QStringLiteral("api/auth/%1/start").arg(provider));
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("app"), challenge);
    start.setQuery(query);
    return start;
}

QCoro::Task<> LoginModel::oauth(QString provider)
{
    const QPointer<LoginModel> self(this);
    const auto auth = m_auth;
    const QPointer<BrowserSignIn> browser(m_browser);
    begin();
    std::exception_ptr failure;
    try {
        const QString verifier = PKCE::makeVerifier();
        const QUrl start = startAddress(m_server(), provider, PKCE::challenge(verifier));
        const QUrl callback = co_await browser->authenticate(start);
        const auto result = PKCE::parseCallback(callback);
        if (!result)
            throw APIError(400, QStringLiteral("callback"), QStringLiteral("Unerwartete Antwort der Anmeldung."));
        if (const auto *error = std::get_if<APIError>(&*result))
            throw *error;
        co_await auth->exchange(std::get<QString>(*result), verifier);
        if (!self)
            co_return;
        m_signedIn();
    } catch (...) {
        failure = std::current_exception();
    }
    if (self)
        finish(failure);
}

} // namespace Keldora
