#pragma once

#include "Caller.h"
#include "Database.h"
#include "RequestBody.h"
#include "ServerOptions.h"

#include <QByteArray>
#include <QString>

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
class AuthService {
public:
    AuthService(Database &database, const ServerOptions &options);

    QByteArray login(QByteArrayView body);
    QByteArray verifySecondFactor(QByteArrayView body);
    QByteArray sendEmailCode(QByteArrayView body);
    QByteArray exchange(QByteArrayView body);
    QByteArray refresh(QByteArrayView body);
    void logout(const Caller &caller);

    // The caller named by an "Authorization: Bearer ..." header; throws the 401 envelope.
    Caller authenticate(const std::string &authorization);

    // The local page that stands in for an identity provider, and the code it hands back.
    QByteArray browserStartPage(const QString &provider, const QString &codeChallenge);
    QString approveBrowserSignIn(const QString &codeChallenge);

    // A new session for a user, as a token-pair reply.
    QByteArray startSession(qint64 userId, const DeviceInfo &device);
    // A new session for a user, as its tokens.
    SessionTokens openSession(qint64 userId, const DeviceInfo &device);

private:
    struct Challenge {
        qint64 userId;
        QString factor;
        std::optional<QString> emailCodeHash;
        qint64 attempts;
    };

    Challenge pendingChallenge(const QString &challenge);
    void mailCode(qint64 userId, const QString &challengeHash);
    SessionTokens issueTokens(qint64 sessionId);
    QByteArray tokenPairReply(const SessionTokens &tokens, qint64 userId);
    void revokeSession(qint64 sessionId);
    qint64 now() const;

    Database &m_db;
    const ServerOptions &m_options;
};

} // namespace KeldoraServer
