#include "AuthClient.h"

#include "Config.h"
#include "IdempotencyKey.h"
#include "StartupTrace.h"
#include "WriteKeys.h"

#include "KeldoraAPI/Runtime/SignalOrDeletion.h"

#include <QCryptographicHash>
#include <QObject>

#include <algorithm>

namespace KeldoraKit {

// Work in progress that callers wait for.
class Flight : public QObject {
    Q_OBJECT

public:
    bool done = false;

    void finish()
    {
        done = true;
        Q_EMIT finished();
    }

Q_SIGNALS:
    void finished();
};

// The one refresh in progress. Every caller that needs a token meanwhile waits for its end.
class RefreshFlight : public Flight {
public:
    bool result = false;
    std::exception_ptr failure;
};

namespace {

const QDateTime distantPast = QDateTime::fromSecsSinceEpoch(-62135596800LL, Qt::UTC);

// Why the server refused a refresh, as the user reads it: its own word where it sent one.
QString refusalText(const HttpReply &reply)
{
    if (const std::optional<APIError> said = APIError::saidIn(reply.status, reply.body);
        said && !said->message().trimmed().isEmpty())
        return said->message();
    return APIError::sessionExpired().message();
}

struct LoginStatus {
    QString status;
    std::optional<QString> challenge;
    std::optional<QString> factor;
    enum class CodingKeys { status, challenge, factor };
    friend constexpr auto rawValues(CodingKeys)
    {
        return std::array<std::string_view, 3>{"status", "challenge", "factor"};
    }
    static constexpr auto codingFields()
    {
        return std::tuple{&LoginStatus::status, &LoginStatus::challenge, &LoginStatus::factor};
    }
    static constexpr auto codingExtraKeys = KeldoraAPI::ExtraKeys::ignore;
};

// A sign-in body: the text fields in the order given, then the device when there is one. Keys keep
// their order and the text carries no extra spacing.
QByteArray signInBody(std::initializer_list<std::pair<const char *, QString>> fields,
                      const std::optional<DeviceInfo> &device = std::nullopt)
{
    KeldoraAPI::JsonWriter writer({.sortedKeys = false});
    writer.beginObject();
    for (const auto &[key, value] : fields) {
        writer.key(key);
        writer.writeString(value);
    }
    if (device) {
        writer.key("device");
        KeldoraAPI::encode(writer, *device);
    }
    writer.endObject();
    return writer.take();
}

// The bodies built inside coroutines come from plain functions: GCC 12 cannot keep the literal
// arrays of an initialiser list in a coroutine frame.
QByteArray loginBody(const QString &email, const QString &password, const DeviceInfo &device)
{
    return signInBody({{"email", email}, {"password", password}}, device);
}

QByteArray emailCodeBody(const QString &challenge)
{
    return signInBody({{"challenge", challenge}});
}

QByteArray refreshBody(const QString &token)
{
    return signInBody({{"refreshToken", token}});
}

const QList<QPair<QByteArray, QByteArray>> jsonHeaders{{"Content-Type", "application/json"},
                                                       {"Accept", "application/json"}};

} // namespace

AuthClient::AuthClient(QUrl base, std::shared_ptr<TokenStore> store, DeviceInfo device, HttpSend send, Clock now)
    : m_base(std::move(base))
    , m_store(std::move(store))
    , m_device(std::move(device))
    , m_send(std::move(send))
    , m_now(std::move(now))
    , m_accessExpiresAt(distantPast)
    , m_writeKeys(std::make_shared<WriteKeys>())
{
}

AuthClient::~AuthClient() = default;

void AuthClient::setOnSessionExpired(std::function<void(const QString &why)> callback)
{
    m_onExpired = std::move(callback);
}

QCoro::Task<QByteArray> AuthClient::post(QString path, QByteArray body)
{
    HttpRequest request{Config::appendingPath(m_base, path), QByteArray("POST"), jsonHeaders, std::move(body)};
    co_return co_await authorised(std::move(request));
}

QCoro::Task<LoginResult> AuthClient::login(QString email, QString password)
{
    const auto self = shared_from_this();
    const QByteArray reply = co_await post(QStringLiteral("auth/login"), loginBody(email, password, m_device));
    const auto status = KeldoraAPI::decodeJson<LoginStatus>(reply);
    if (status.status == u"mfa_required" && status.challenge)
        co_return MfaRequired{*status.challenge, status.factor.value_or(QStringLiteral("totp"))};
    const auto pair = KeldoraAPI::decodeJson<TokenPair>(reply);
    co_await adopt(pair);
    co_return SignedIn{pair.user};
}

QCoro::Task<std::optional<User>> AuthClient::signInWith(QString path, QByteArray body)
{
    const auto self = shared_from_this();
    const auto pair = KeldoraAPI::decodeJson<TokenPair>(co_await post(path, body));
    co_await adopt(pair);
    co_return pair.user;
}

QCoro::Task<std::optional<User>> AuthClient::verifyMfa(QString challenge, QString code)
{
    return signInWith(QStringLiteral("auth/mfa"), signInBody({{"challenge", challenge}, {"code", code}}, m_device));
}

QCoro::Task<std::optional<User>> AuthClient::exchange(QString code, QString verifier)
{
    return signInWith(QStringLiteral("auth/exchange"),
                      signInBody({{"code", code}, {"codeVerifier", verifier}}, m_device));
}

QCoro::Task<> AuthClient::sendEmailCode(QString challenge)
{
    co_await post(QStringLiteral("auth/mfa-email"), emailCodeBody(challenge));
}

QCoro::Task<> AuthClient::adopt(TokenPair pair)
{
    adoptInMemory(pair);
    co_await storeSettled();
    auto saving = m_store->save(pair.refreshToken);
    co_await std::move(saving);
}

void AuthClient::adoptInMemory(const TokenPair &pair)
{
    m_unanswered.reset();
    m_accessToken = pair.accessToken;
    if (pair.user)
        m_user = pair.user;
    m_accessExpiresAt = m_now().addSecs(pair.expiresIn - 30);
}

void AuthClient::storeInBackground(QString refreshToken)
{
    auto write = std::make_shared<Flight>();
    m_storing = write;
    [](std::shared_ptr<AuthClient> client, std::shared_ptr<Flight> running, QString token) -> QCoro::Task<> {
        try {
            auto saving = client->m_store->save(std::move(token));
            co_await std::move(saving);
        } catch (...) {
            // The store keeps what it had; whoever waits for the write goes on all the same.
        }
        if (client->m_storing == running)
            client->m_storing.reset();
        running->finish();
    }(shared_from_this(), write, std::move(refreshToken));
}

QCoro::Task<> AuthClient::storeSettled()
{
    const std::shared_ptr<Flight> write = m_storing;
    if (write && !write->done) {
        const QPointer<Flight> flying(write.get());
        co_await KeldoraAPI::SignalOrDeletion(flying, &Flight::finished);
    }
}

QCoro::Task<bool> AuthClient::hasStoredSession()
{
    co_await storeSettled();
    co_return (co_await m_store->load()).has_value();
}

QCoro::Task<bool> AuthClient::restore()
{
    return refresh();
}

void AuthClient::serverAnswers()
{
    // The next try goes at once; should it find no answer either, the pause after it goes on growing: only
    // an answer to the refresh itself starts it again at a second.
    if (m_unanswered)
        m_unanswered->nextTry = m_now();
}

void AuthClient::invalidateAccessToken()
{
    m_accessExpiresAt = distantPast;
}

QCoro::Task<std::optional<QString>> AuthClient::validAccessToken()
{
    const auto self = shared_from_this();
    if (m_accessToken && m_now() < m_accessExpiresAt)
        co_return std::optional<QString>(m_accessToken); // a copy: the promise would move from an lvalue
    if (!co_await refresh())
        co_return std::nullopt;
    co_return std::optional<QString>(m_accessToken);
}

QCoro::Task<bool> AuthClient::refresh()
{
    const auto self = shared_from_this();
    std::shared_ptr<RefreshFlight> flight = m_refreshing;
    if (!flight && m_unanswered && m_now() < m_unanswered->nextTry)
        std::rethrow_exception(m_unanswered->failure);
    if (!flight) {
        flight = std::make_shared<RefreshFlight>();
        m_refreshing = flight;
        // The refresh belongs to no caller: it runs to its end even when the one that started it goes.
        [](std::shared_ptr<AuthClient> client, std::shared_ptr<RefreshFlight> running) -> QCoro::Task<> {
            try {
                running->result = co_await client->performRefresh();
            } catch (...) {
                running->failure = std::current_exception();
            }
            client->m_refreshing.reset();
            running->finish();
        }(self, flight);
    }
    if (!flight->done) {
        const QPointer<Flight> flying(flight.get());
        co_await KeldoraAPI::SignalOrDeletion(flying, &Flight::finished);
    }
    if (flight->failure)
        std::rethrow_exception(flight->failure);
    co_return flight->result;
}

QCoro::Task<bool> AuthClient::performRefresh()
{
    co_await storeSettled(); // a token still being written is the one to send
    const std::optional<QString> token = co_await m_store->load();
    StartupTrace::mark("keyring read");
    if (!token)
        co_return false;
    // Like every write, the refresh carries a key, which the network layer's resend of it repeats, and
    // so does every later try with the same token. Its reply (a token pair) is kept nowhere: the server
    // answers the token's return with another pair of the session instead.
    const QByteArray tokenDigest = QCryptographicHash::hash(token->toUtf8(), QCryptographicHash::Sha256);
    if (tokenDigest != m_refreshKeyFor) {
        m_refreshKeyFor = tokenDigest;
        m_refreshKey = IdempotencyKey::make();
    }
    HttpRequest request{
        Config::appendingPath(m_base, QStringLiteral("auth/refresh")),
        QByteArray("POST"),
        {{QByteArray("Content-Type"), QByteArray("application/json")}, {IdempotencyKey::header, m_refreshKey}},
        refreshBody(*token)};
    HttpReply reply;
    try {
        auto sending = m_send(std::move(request));
        reply = co_await std::move(sending);
    } catch (...) {
        // No answer: the next try waits, twice as long as the last one did.
        const std::chrono::seconds pause =
            m_unanswered ? std::min(m_unanswered->pause * 2, longestRefreshPause) : std::chrono::seconds(1);
        m_unanswered = UnansweredRefresh{m_now().addSecs(pause.count()), pause, std::current_exception()};
        throw;
    }
    m_unanswered.reset();
    StartupTrace::mark("token refreshed");
    if (reply.status == 400 || reply.status == 401) {
        co_await clearSession();
        if (m_onExpired)
            m_onExpired(refusalText(reply));
        co_return false;
    }
    if (reply.status < 200 || reply.status > 299)
        throw APIError::from(reply.status, reply.body);
    const auto pair = KeldoraAPI::decodeJson<TokenPair>(reply.body);
    adoptInMemory(pair);
    // The new token is written while the callers go on (the start's first screen, say).
    storeInBackground(pair.refreshToken);
    co_return true;
}

QCoro::Task<> AuthClient::clearSession()
{
    m_accessToken.reset();
    m_user.reset();
    m_accessExpiresAt = distantPast;
    co_await storeSettled();
    co_await m_store->clear();
}

QCoro::Task<> AuthClient::logout()
{
    const auto self = shared_from_this();
    std::optional<QByteArray> authorization;
    try {
        authorization = co_await bearer();
    } catch (...) {
        authorization.reset();
    }
    if (authorization) {
        try {
            HttpRequest request{Config::appendingPath(m_base, QStringLiteral("auth/logout")),
                                QByteArray("POST"),
                                {{QByteArray("Authorization"), *authorization},
                                 {QByteArray("Content-Type"), QByteArray("application/json")}},
                                QByteArray("{}")};
            co_await m_send(std::move(request));
        } catch (...) {
            // The server's answer does not matter: the local session ends either way.
        }
    }
    co_await clearSession();
}

} // namespace KeldoraKit

#include "AuthClient.moc"
