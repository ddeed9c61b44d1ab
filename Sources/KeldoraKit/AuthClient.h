#pragma once

#include "HttpSend.h"
#include "Models.h"
#include "TokenStore.h"

#include "KeldoraAPI/Runtime/Codable.h"

#include <QCoroTask>
#include <QDateTime>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

namespace KeldoraKit {

class Flight;
class RefreshFlight;
class WriteKeys;

// The user's session with the service: signs in (password, second factor, e-mail code, browser code
// exchange), keeps the access token in memory and the refresh token in the token store, hands out a
// valid access token with one shared refresh for all waiting callers, and ends the session on
// sign-out or when the server refuses the refresh token. Beside it, the raw calls that go to the
// server around the generated client. A main-thread object.
class AuthClient : public std::enable_shared_from_this<AuthClient> {
public:
    using Clock = std::function<QDateTime()>;

    AuthClient(QUrl base, std::shared_ptr<TokenStore> store, DeviceInfo device, HttpSend send,
               Clock now = &QDateTime::currentDateTimeUtc);
    ~AuthClient();

    // Told when the server refuses the refresh token, after the session was cleared, with why in
    // German: the server's word, or that the sign-in ran out.
    void setOnSessionExpired(std::function<void(const QString &why)> callback);

    QCoro::Task<LoginResult> login(QString email, QString password);
    QCoro::Task<std::optional<User>> verifyMfa(QString challenge, QString code);
    QCoro::Task<> sendEmailCode(QString challenge);
    QCoro::Task<std::optional<User>> exchange(QString code, QString verifier);
    // Makes the pair the current session; its refresh token replaces the stored one.
    QCoro::Task<> adopt(TokenPair pair);
    QCoro::Task<bool> hasStoredSession();
    // True when a stored refresh token gave a new pair, false without one or when the server refused
    // it; the refresh's failure otherwise.
    QCoro::Task<bool> restore();
    // Never fails; the local session is gone afterwards.
    QCoro::Task<> logout();
    QCoro::Task<std::optional<QString>> validAccessToken();
    // The Authorization value ("Bearer " and the valid access token); APIError::sessionExpired()
    // without a token.
    QCoro::Task<QByteArray> bearer();
    void invalidateAccessToken();
    // The single-flight refresh. While the server does not answer it, it is sent again ever less often
    // (after one second, then two, four, up to `longestRefreshPause`); a call meanwhile fails at once as
    // the last try did.
    QCoro::Task<bool> refresh();
    static constexpr std::chrono::seconds longestRefreshPause{16};
    // The server answers again (another request reached it): the next refresh goes out at once, and its
    // pause, should it find no answer either, is twice the last one's.
    void serverAnswers();
    // The user of the last adopted token pair, when its reply named one.
    const std::optional<User> &user() const { return m_user; }
    // The idempotency keys of this session's writes, shared by the raw calls and the API client.
    const std::shared_ptr<WriteKeys> &writeKeys() const { return m_writeKeys; }

    // Raw calls beside the generated client: no offline cache, no queue, no second try after a 401.
    // Every reply outside 2xx fails with APIError::from. An operation that changes data carries an
    // idempotency key: the one given (a queued write's), else the one of its user action
    // (`WriteKeys`); so does an upload, by its path, file name and bytes.
    QCoro::Task<QByteArray> getData(QString path, QUrl base);
    template <class T>
    QCoro::Task<T> getJSON(QString path, QUrl base);
    QCoro::Task<QByteArray> download(QString path, QUrl server);
    QCoro::Task<QByteArray> upload(QString path, QString filePath, QUrl server);
    QCoro::Task<> rpcRawData(QString operation, QByteArray json, QUrl base, QByteArray idempotencyKey = {});
    QCoro::Task<QByteArray> rpcRaw(QString operation, KeldoraAPI::JSONValue body, QUrl base);
    // Calls an operation by name and decodes the reply's "result".
    template <class T>
    QCoro::Task<T> rpc(QString operation, KeldoraAPI::JSONValue parameters, QUrl base);

private:
    QCoro::Task<QByteArray> post(QString path, QByteArray body);
    QCoro::Task<std::optional<User>> signInWith(QString path, QByteArray body);
    QCoro::Task<bool> performRefresh();
    QCoro::Task<> clearSession();
    void adoptInMemory(const TokenPair &pair);
    // Writes a refreshed token to the store without making the refresh wait; every later use of the
    // store waits for that write first (`storeSettled`), so that nothing reads or writes around it.
    void storeInBackground(QString refreshToken);
    QCoro::Task<> storeSettled();
    // Sends the request; the reply's body for a 2xx status, APIError::from otherwise.
    QCoro::Task<QByteArray> authorised(HttpRequest request);
    // Sends a write with the key of its user action (`WriteKeys`), by `operation` and `input`.
    QCoro::Task<QByteArray> keyed(HttpRequest request, QString operation, QByteArray input);
    // Sends a raw call of an operation: a write with `idempotencyKey`, or with the key of its action.
    QCoro::Task<QByteArray> sendRpc(QString operation, QByteArray json, QUrl base, QByteArray authorization,
                                    QByteArray idempotencyKey = {});

    QUrl m_base;
    std::shared_ptr<TokenStore> m_store;
    DeviceInfo m_device;
    HttpSend m_send;
    Clock m_now;
    std::optional<QString> m_accessToken;
    std::optional<User> m_user;
    QDateTime m_accessExpiresAt;
    std::shared_ptr<RefreshFlight> m_refreshing;
    // The idempotency key of refreshing one stored token (named by its digest), the same for every try
    // until the token changes: a try after a lost reply is that request again, which the server
    // answers with a pair also past its grace for a returning token.
    QByteArray m_refreshKeyFor;
    QByteArray m_refreshKey;
    // Since the last refresh the server did not answer: when the next may go out, the pause before it,
    // and the failure of the last try.
    struct UnansweredRefresh {
        QDateTime nextTry;
        std::chrono::seconds pause;
        std::exception_ptr failure;
    };
    std::optional<UnansweredRefresh> m_unanswered;
    std::shared_ptr<Flight> m_storing;
    std::function<void(const QString &why)> m_onExpired;
    std::shared_ptr<WriteKeys> m_writeKeys;
};

namespace detail {
template <class T>
struct ResultEnvelope {
    T result;
    enum class CodingKeys { result };
    friend constexpr auto rawValues(CodingKeys) { return std::array<std::string_view, 1>{"result"}; }
    static constexpr auto codingFields() { return std::tuple{&ResultEnvelope::result}; }
    static constexpr auto codingExtraKeys = KeldoraAPI::ExtraKeys::ignore;
};
} // namespace detail

template <class T>
QCoro::Task<T> AuthClient::getJSON(QString path, QUrl base)
{
    const QByteArray reply = co_await getData(std::move(path), std::move(base));
    co_return KeldoraAPI::decodeJson<T>(reply);
}

template <class T>
QCoro::Task<T> AuthClient::rpc(QString operation, KeldoraAPI::JSONValue parameters, QUrl base)
{
    const QByteArray reply = co_await rpcRaw(std::move(operation), std::move(parameters), std::move(base));
    co_return KeldoraAPI::decodeJson<detail::ResultEnvelope<T>>(reply).result;
}

} // namespace KeldoraKit
