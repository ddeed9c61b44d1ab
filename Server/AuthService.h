#pragma once

#include "Caller.h"
#include "Database.h"
#include "RequestBody.h"
#include "ServerOptions.h"
#include "SignInThrottle.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace KeldoraServer {

// A freshly issued pair of tokens and the access token's lifetime.
struct SessionTokens {
    QString accessToken;
    QString refreshToken;
    qint64 expiresIn = 0;
};

// The sign-in protocol: password with a second factor (TOTP or a code by e-mail), the browser
// sign-in with an S256 code challenge, rotating refresh tokens and short-lived access tokens.
// Every operation takes the request body, returns the reply body and throws ApiFailure.
//
// The sign-in steps (login, verifySecondFactor, sendEmailCode and the steps below them) take the
// database lock themselves, each for its own short transaction, so that a password is hashed
// without it; call them without holding it. They are throttled per account and per address
// (`address`: the caller's network address). The other operations run under the caller's lock.
class AuthService {
public:
    // How long after its rotation a refresh token is still answered with a new pair of its session,
    // each time it comes back carrying the idempotency key of the refresh that rotated it: that very
    // request sent again because its reply was lost (the network layer's resend, or the client's next
    // try), which only its sender can do (the key lives in the client's memory, never beside the
    // stored token). The grace counts from the rotation, never from a resend, and each answer ends the
    // pair answered before it, which never reached the client: one pair of the session stays live. Any
    // other return of a rotated token (another key, none, after the grace, or after the pair answered
    // last was used) ends the session.
    static constexpr qint64 rotatedTokenGraceSeconds = 30;

    AuthService(Database &database, const ServerOptions &options);

    QByteArray login(QByteArrayView body, const QString &address);
    QByteArray verifySecondFactor(QByteArrayView body, const QString &address);
    QByteArray sendEmailCode(QByteArrayView body, const QString &address);
    QByteArray exchange(QByteArrayView body);
    // `idempotencyKey`: the request's, if it carries one.
    QByteArray refresh(QByteArrayView body, const std::optional<QString> &idempotencyKey);
    void logout(const Caller &caller);

    // The caller named by an "Authorization: Bearer ..." header; throws the 401 envelope.
    Caller authenticate(const std::string &authorization);

    // The steps of a sign-in, shared by the endpoints and the browser sign-in page. Each throws
    // the refusal's ApiFailure.
    struct PasswordMatch {
        qint64 userId;
        QString email;
        std::optional<QString> factor; // the second factor the account asks for
    };
    PasswordMatch checkPassword(const QString &email, const QString &password, const QString &address);
    // A second-factor challenge for the account (its code mailed when the factor is e-mail).
    QString openChallenge(const PasswordMatch &match);
    // The account whose challenge the code answers; the challenge is spent.
    qint64 checkSecondFactor(const QString &challenge, const QString &code, const QString &address);
    void resendEmailCode(const QString &challenge, const QString &address);
    // A one-time code of the browser sign-in for an account, bound to the app's S256 challenge.
    QString issueBrowserCode(qint64 userId, const QString &codeChallenge);

    // A new session for a user, as a token-pair reply; under the database lock.
    QByteArray startSession(qint64 userId, const DeviceInfo &device);
    // A new session for a user, as its tokens; under the database lock.
    SessionTokens openSession(qint64 userId, const DeviceInfo &device);
    // Whether `password` is the password of the account `email` names (`passwordHash`: its stored hash,
    // none for no such account), counted and limited like a sign-in's password, so that the checks of
    // the account settings guess no faster than sign-in does: past the limit it refuses before
    // checking, with 400 "too_many_attempts". `source` stands for the requester's address.
    bool passwordFits(const QString &email, const std::optional<QString> &passwordHash, const QString &password,
                      const QString &source);
    // Ends a session at once: its access tokens stop working and its refresh token is refused.
    void revokeSession(qint64 sessionId);
    // Ends every session of a user but `keep` (0: none kept).
    void revokeSessionsOf(qint64 userId, qint64 keep = 0);
    // The same on `db`, for the pages that run without the service: under the database lock.
    static void revokeSessionsOf(Database &db, qint64 userId, qint64 keep = 0);

private:
    struct Challenge {
        qint64 userId;
        QString email;
        QString factor;
        std::optional<QString> emailCodeHash;
    };

    Challenge pendingChallenge(const QString &challenge);
    void mailCode(const QString &email, const QString &challengeHash);
    SessionTokens issueTokens(qint64 sessionId);
    // Ends the pair whose refresh token has the hash `refreshHash`, the answer to a rotation that its
    // sender sent again; false when that token was used since, so that its sender did receive it.
    bool endUnreceivedPair(const QString &refreshHash);
    QByteArray tokenPairReply(const SessionTokens &tokens, qint64 userId);
    qint64 now() const;

    Database &m_db;
    const ServerOptions &m_options;
    SignInThrottle m_throttle;
    // What a password is checked against for an unknown address, so that it costs a known one's time.
    const QString m_unknownAccountHash;
};

} // namespace KeldoraServer
