#include "LoginModel.h"

#include "Auth/BrowserSignIn.h"
#include "UI/Perform.h"

#include "KeldoraKit/Config.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/PKCE.h"

#include <QPointer>
#include <QUrlQuery>

#include <algorithm>
#include <array>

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

using Step = LoginModel::Step;

QCoro::Task<> nothing()
{
    co_return;
}

// A name of an action of this screen, different from every other screen's.
QString actionName(const char *action, quint64 screen)
{
    return QStringLiteral("auth.%1#%2").arg(QLatin1String(action)).arg(screen);
}

QCoro::Task<Step> passwordStep(std::shared_ptr<AuthClient> auth, QString email, QString password)
{
    const LoginResult result = co_await auth->login(std::move(email), std::move(password));
    if (const auto *pending = std::get_if<MfaRequired>(&result))
        co_return Step{.mfa = LoginModel::PendingFactor{pending->challenge, pending->factor}};
    co_return Step{.signedIn = true};
}

QCoro::Task<Step> codeStep(std::shared_ptr<AuthClient> auth, QString challenge, QString code)
{
    co_await auth->verifyMfa(std::move(challenge), std::move(code));
    co_return Step{.signedIn = true};
}

QCoro::Task<Step> resendStep(std::shared_ptr<AuthClient> auth, QString challenge)
{
    co_await auth->sendEmailCode(std::move(challenge));
    co_return Step{};
}

QCoro::Task<Step> browserStep(std::shared_ptr<AuthClient> auth, QPointer<BrowserSignIn> browser, QUrl server,
                              QString provider)
{
    const QString verifier = PKCE::makeVerifier();
    const QUrl start = LoginModel::startAddress(server, provider, PKCE::challenge(verifier));
    const QUrl callback = co_await browser->authenticate(start);
    const auto result = PKCE::parseCallback(callback);
    if (!result)
        throw APIError(400, QStringLiteral("callback"), QStringLiteral("Unerwartete Antwort der Anmeldung."));
    if (const auto *error = std::get_if<APIError>(&*result))
        throw *error;
    co_await auth->exchange(std::get<QString>(*result), verifier);
    co_return Step{.signedIn = true};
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
    static quint64 made = 0;
    const quint64 screen = ++made;
    m_names = {actionName("login", screen), actionName("mfa", screen), actionName("mfa-email", screen),
               actionName("browser", screen)};
    if (m_browser)
        connect(m_browser, &BrowserSignIn::waitingChanged, this, &LoginModel::changed);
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

bool LoginModel::isBusy() const
{
    return std::ranges::any_of(std::array{&m_names.signIn, &m_names.verify, &m_names.resend, &m_names.browser},
                               [](const QString *name) { return UI::Trigger(*name).runsNow(); });
}

bool LoginModel::canSignIn() const
{
    return !isBusy() && !email.isEmpty() && !password.isEmpty();
}

bool LoginModel::canVerify() const
{
    return !isBusy() && trimmedBlanks(code).size() >= 6;
}

bool LoginModel::showsResend() const
{
    return m_mfa && m_mfa->factor == u"email";
}

bool LoginModel::waitsForBrowser() const
{
    return m_browser && m_browser->isWaiting() && UI::Trigger(m_names.browser).runsNow();
}

QString LoginModel::browserWaitNote() const
{
    const auto minutes = std::chrono::ceil<std::chrono::minutes>(m_browser->waitLimit()).count();
    return QStringLiteral("Melde dich im Browser an. Ohne Antwort endet das Warten nach %1.")
        .arg(minutes == 1 ? QStringLiteral("einer Minute") : QStringLiteral("%1 Minuten").arg(minutes));
}

void LoginModel::cancelBrowser()
{
    if (m_browser)
        m_browser->cancel();
}

void LoginModel::tell(const QString &text)
{
    m_error = text;
    Q_EMIT changed();
}

QCoro::Task<> LoginModel::perform(QString name, MakeStep step)
{
    const UI::Trigger trigger(name);
    if (trigger.running())
        co_return;
    const QPointer<LoginModel> self(this);
    // The session is the application's: a sign-in that ends after the screen is gone still counts.
    const std::function<void()> signedIn = m_signedIn;
    std::optional<UI::RunningWrite> claim(std::in_place, trigger);
    m_error.reset();
    Q_EMIT changed();
    std::exception_ptr failure;
    Step outcome;
    try {
        auto running = step();
        outcome = co_await std::move(running);
    } catch (...) {
        failure = std::current_exception();
    }
    claim.reset();
    if (outcome.signedIn)
        signedIn();
    if (!self)
        co_return;
    if (outcome.mfa)
        m_mfa = std::move(outcome.mfa);
    if (failure)
        m_error = errorMessage(failure);
    Q_EMIT changed();
}

QCoro::Task<> LoginModel::signIn()
{
    return perform(m_names.signIn, [auth = m_auth, email = trimmedBlanks(email), password = password] {
        return passwordStep(auth, email, password);
    });
}

QCoro::Task<> LoginModel::verify()
{
    if (!m_mfa)
        return nothing();
    return perform(m_names.verify, [auth = m_auth, challenge = m_mfa->challenge, code = trimmedBlanks(code)] {
        return codeStep(auth, challenge, code);
    });
}

QCoro::Task<> LoginModel::resend()
{
    if (!m_mfa)
        return nothing();
    return perform(m_names.resend,
                   [auth = m_auth, challenge = m_mfa->challenge] { return resendStep(auth, challenge); });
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
    return perform(m_names.browser,
                   [auth = m_auth, browser = QPointer<BrowserSignIn>(m_browser), server = m_server(), provider] {
                       return browserStep(auth, browser, server, provider);
                   });
}

} // namespace Keldora
