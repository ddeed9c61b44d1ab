#include "AuthService.h"

#include "ApiFailure.h"
#include "Crypto.h"
#include "Handlers/Rows.h"
#include "JsonObject.h"
#include "Outbox.h"
#include "RequestBody.h"
#include "SecondFactor.h"

#include <QDateTime>

namespace KeldoraServer {

namespace {

constexpr int maxSecondFactorAttempts = 5;

ApiFailure invalidCredentials()
{
    return {401, QStringLiteral("invalid_credentials"), QStringLiteral("E-Mail-Adresse oder Passwort ist falsch.")};
}

ApiFailure invalidCode()
{
    return {401, QStringLiteral("invalid_code"), QStringLiteral("Der Code ist ungültig.")};
}

ApiFailure expiredSignIn()
{
    return {401, QStringLiteral("expired"), QStringLiteral("Die Anmeldung ist abgelaufen. Bitte erneut versuchen.")};
}

ApiFailure invalidRefresh()
{
    return {401, QStringLiteral("invalid_refresh"),
            QStringLiteral("Deine Anmeldung ist abgelaufen. Bitte melde dich neu an.")};
}

} // namespace

AuthService::AuthService(Database &database, const ServerOptions &options)
    : m_db(database)
    , m_options(options)
    , m_unknownAccountHash(Crypto::hashPassword(Crypto::randomToken()))
{
}

qint64 AuthService::now() const
{
    return QDateTime::currentSecsSinceEpoch();
}

SessionTokens AuthService::issueTokens(qint64 sessionId)
{
    SessionTokens tokens{Crypto::randomToken(), Crypto::randomToken(), m_options.accessTokenSeconds};
    m_db.prepare("INSERT INTO access_tokens (token_hash, session_id, expires_at) VALUES (?, ?, ?)")
        .bind(1, Crypto::tokenHash(tokens.accessToken))
        .bind(2, sessionId)
        .bind(3, now() + m_options.accessTokenSeconds)
        .run();
    m_db.prepare("INSERT INTO refresh_tokens (token_hash, session_id, expires_at, issued_with_access) "
                 "VALUES (?, ?, ?, ?)")
        .bind(1, Crypto::tokenHash(tokens.refreshToken))
        .bind(2, sessionId)
        .bind(3, now() + m_options.refreshTokenSeconds)
        .bind(4, Crypto::tokenHash(tokens.accessToken))
        .run();
    return tokens;
}

QByteArray AuthService::tokenPairReply(const SessionTokens &tokens, qint64 userId)
{
    auto user = m_db.prepare("SELECT id, name, email, role, tenant_id FROM users WHERE id = ?");
    user.bind(1, userId);
    user.step();
    KeldoraAPI::JsonWriter writer({.sortedKeys = false});
    writer.beginObject();
    for (const auto &[key, value] : {std::pair{"status", QStringLiteral("ok")},
                                     {"accessToken", tokens.accessToken},
                                     {"refreshToken", tokens.refreshToken}}) {
        writer.key(key);
        writer.writeString(value);
    }
    writer.key("expiresIn");
    writer.writeInt64(tokens.expiresIn);
    writer.key("user");
    writeObject(writer,
                {{"id", user.integer(0)},
                 {"name", user.text(1)},
                 {"email", user.text(2)},
                 {"role", user.text(3)},
                 {"tenantId", user.integer(4)}});
    writer.endObject();
    return writer.take();
}

SessionTokens AuthService::openSession(qint64 userId, const DeviceInfo &device)
{
    const QString at = storedNow();
    m_db.prepare("INSERT INTO sessions (user_id, device_name, device_platform, created_at, last_used_at) "
                 "VALUES (?, ?, ?, ?, ?)")
        .bind(1, userId)
        .bind(2, device.name)
        .bind(3, device.platform)
        .bind(4, at)
        .bind(5, at)
        .run();
    const qint64 sessionId = m_db.lastInsertId();
    m_db.prepare("UPDATE users SET last_login_at = ? WHERE id = ?").bind(1, at).bind(2, userId).run();
    return issueTokens(sessionId);
}

QByteArray AuthService::startSession(qint64 userId, const DeviceInfo &device)
{
    return tokenPairReply(openSession(userId, device), userId);
}

AuthService::PasswordMatch AuthService::checkPassword(const QString &email, const QString &password,
                                                      const QString &address)
{
    m_throttle.beginAttempt(email, address);
    struct Account {
        PasswordMatch match;
        QString passwordHash;
        bool blocked;
    };
    const std::optional<Account> account = m_db.write([&]() -> std::optional<Account> {
        auto user = m_db.prepare("SELECT u.id, u.email, u.password_hash, u.mfa_factor, "
                                 "u.blocked OR t.status IN ('gesperrt', 'gekuendigt') FROM users u "
                                 "JOIN tenants t ON t.id = u.tenant_id WHERE u.email = ?");
        user.bind(1, email);
        if (!user.step())
            return std::nullopt;
        return Account{{user.integer(0), user.text(1), user.optionalText(3)}, user.text(2), user.boolean(4)};
    });
    // An unknown address costs a hash as well, and the hash runs without the database lock.
    const bool fits = Crypto::verifyPassword(password, account ? account->passwordHash : m_unknownAccountHash);
    if (!account || !fits)
        throw invalidCredentials();
    if (account->blocked)
        throw ApiFailure::blocked();
    // Failures are cleared by a whole sign-in only: a password alone must not reopen guessing the
    // second factor.
    if (account->match.factor)
        m_throttle.passedStep(address);
    else
        m_throttle.signedIn(email, address);
    return account->match;
}

QString AuthService::openChallenge(const PasswordMatch &match)
{
    return m_db.write([&] {
        const QString challenge = Crypto::randomToken();
        const QString challengeHash = Crypto::tokenHash(challenge);
        m_db.prepare("INSERT INTO mfa_challenges (challenge_hash, user_id, factor, expires_at) VALUES (?, ?, ?, ?)")
            .bind(1, challengeHash)
            .bind(2, match.userId)
            .bind(3, match.factor.value_or(QString()))
            .bind(4, now() + m_options.codeSeconds)
            .run();
        if (match.factor == u"email")
            mailCode(match.email, challengeHash);
        return challenge;
    });
}

QByteArray AuthService::login(QByteArrayView body, const QString &address)
{
    const RequestBody request(body);
    const QString email = request.text("email").trimmed();
    const QString password = request.text("password");
    const DeviceInfo device = request.device();

    const PasswordMatch match = checkPassword(email, password, address);
    if (match.factor)
        return jsonObject({{"status", QStringLiteral("mfa_required")},
                           {"challenge", openChallenge(match)},
                           {"factor", *match.factor}});
    return m_db.write([&] { return startSession(match.userId, device); });
}

bool AuthService::passwordFits(const QString &email, const std::optional<QString> &passwordHash,
                               const QString &password, const QString &source)
{
    try {
        m_throttle.beginAttempt(email, source);
    } catch (const ApiFailure &) {
        // A field of a form, not a sign-in: refused as such, with its own words.
        throw ApiFailure(
            400, QStringLiteral("too_many_attempts"),
            QStringLiteral("Zu viele falsche Passwörter. Bitte warte ein paar Minuten und versuche es dann erneut."));
    }
    // An unknown account costs a hash as well.
    if (!Crypto::verifyPassword(password, passwordHash.value_or(m_unknownAccountHash)) || !passwordHash)
        return false;
    m_throttle.passedCheck(email, source);
    return true;
}

AuthService::Challenge AuthService::pendingChallenge(const QString &challenge)
{
    auto row = m_db.prepare("SELECT c.user_id, u.email, c.factor, c.email_code_hash, c.attempts, c.expires_at "
                            "FROM mfa_challenges c JOIN users u ON u.id = c.user_id WHERE c.challenge_hash = ?");
    row.bind(1, Crypto::tokenHash(challenge));
    if (!row.step() || row.integer(5) <= now() || row.integer(4) >= maxSecondFactorAttempts)
        throw expiredSignIn();
    return {row.integer(0), row.text(1), row.text(2), row.optionalText(3)};
}

qint64 AuthService::checkSecondFactor(const QString &challenge, const QString &code, const QString &address)
{
    const QString challengeHash = Crypto::tokenHash(challenge);
    // The answer is recorded (a counted attempt or a spent challenge) before a wrong code is refused.
    const auto [pending, accepted] = m_db.write([&] {
        const Challenge pending = pendingChallenge(challenge);
        m_throttle.beginAttempt(pending.email, address);
        bool accepted = pending.emailCodeHash
            && Crypto::constantTimeEqual(Crypto::tokenHash(code).toLatin1(), pending.emailCodeHash->toLatin1());
        if (!accepted && pending.factor == u"totp") {
            auto secret = m_db.prepare("SELECT totp_secret FROM users WHERE id = ?");
            secret.bind(1, pending.userId);
            accepted = secret.step() && !secret.isNull(0)
                && SecondFactor::acceptsCode(m_db, pending.userId, secret.text(0), code, SecondFactor::appCodeTime());
        }
        m_db.prepare(accepted ? "DELETE FROM mfa_challenges WHERE challenge_hash = ?"
                              : "UPDATE mfa_challenges SET attempts = attempts + 1 WHERE challenge_hash = ?")
            .bind(1, challengeHash)
            .run();
        return std::pair{pending, accepted};
    });
    if (!accepted)
        throw invalidCode();
    m_throttle.signedIn(pending.email, address);
    return pending.userId;
}

QByteArray AuthService::verifySecondFactor(QByteArrayView body, const QString &address)
{
    const RequestBody request(body);
    const QString challenge = request.text("challenge");
    const QString code = request.text("code").trimmed();
    const DeviceInfo device = request.device();
    const qint64 userId = checkSecondFactor(challenge, code, address);
    return m_db.write([&] { return startSession(userId, device); });
}

void AuthService::mailCode(const QString &email, const QString &challengeHash)
{
    m_throttle.countMail(email);
    const QString code = Crypto::randomDigits(6);
    m_db.prepare("UPDATE mfa_challenges SET email_code_hash = ? WHERE challenge_hash = ?")
        .bind(1, Crypto::tokenHash(code))
        .bind(2, challengeHash)
        .run();
    sendMail(m_db, email, QStringLiteral("Dein Anmeldecode für Keldora"),
             QStringLiteral("Dein Code lautet %1. Er gilt %2 Minuten.").arg(code).arg(m_options.codeSeconds / 60));
}

void AuthService::resendEmailCode(const QString &challenge, const QString &address)
{
    m_db.write([&] {
        const Challenge pending = pendingChallenge(challenge);
        m_throttle.checkAttempt(pending.email, address);
        mailCode(pending.email, Crypto::tokenHash(challenge));
    });
}

QByteArray AuthService::sendEmailCode(QByteArrayView body, const QString &address)
{
    resendEmailCode(RequestBody(body).text("challenge"), address);
    return "{}";
}

QByteArray AuthService::exchange(QByteArrayView body)
{
    const RequestBody request(body);
    const QString code = request.text("code");
    const QString verifier = request.text("codeVerifier");
    const DeviceInfo device = request.device();

    const QString codeHash = Crypto::tokenHash(code);
    auto row = m_db.prepare("SELECT user_id, code_challenge, used, expires_at FROM auth_codes WHERE code_hash = ?");
    row.bind(1, codeHash);
    if (!row.step() || row.boolean(2) || row.integer(3) <= now())
        throw ApiFailure(400, QStringLiteral("invalid_grant"),
                         QStringLiteral("Die Anmeldung ist abgelaufen. Bitte erneut versuchen."));
    const qint64 userId = row.integer(0);
    const QString expectedChallenge = row.text(1);
    // A code is good for one try, whether the verifier fits or not.
    m_db.keepThroughRefusal([this, codeHash] {
        m_db.prepare("UPDATE auth_codes SET used = 1 WHERE code_hash = ?").bind(1, codeHash).run();
    });
    if (!Crypto::constantTimeEqual(Crypto::s256Challenge(verifier).toLatin1(), expectedChallenge.toLatin1()))
        throw ApiFailure(400, QStringLiteral("invalid_grant"),
                         QStringLiteral("Die Anmeldung konnte nicht bestätigt werden."));
    return startSession(userId, device);
}

QByteArray AuthService::refresh(QByteArrayView body, const std::optional<QString> &idempotencyKey)
{
    const RequestBody request(body);
    const QString tokenHash = Crypto::tokenHash(request.text("refreshToken"));
    auto row =
        m_db.prepare("SELECT r.session_id, r.used, r.expires_at, s.revoked, s.user_id, "
                     "u.blocked OR t.status IN ('gesperrt', 'gekuendigt'), r.used_at, r.rotated_by_key, "
                     "r.answered_with "
                     "FROM refresh_tokens r JOIN sessions s ON s.id = r.session_id "
                     "JOIN users u ON u.id = s.user_id JOIN tenants t ON t.id = u.tenant_id WHERE r.token_hash = ?");
    row.bind(1, tokenHash);
    if (!row.step())
        throw invalidRefresh();
    const qint64 sessionId = row.integer(0);
    const bool rotated = row.boolean(1);
    const std::optional<QString> keyHash =
        idempotencyKey ? std::optional(Crypto::tokenHash(*idempotencyKey)) : std::nullopt;
    const bool resendOfTheRotation =
        keyHash && row.optionalText(7) == keyHash && now() - row.integer(6) < rotatedTokenGraceSeconds;
    // A resend says that the pair answered last never reached its sender; were that pair used since, it
    // did, and this is no resend.
    const std::optional<QString> answeredWith = rotated ? row.optionalText(8) : std::nullopt;
    if (rotated && (!resendOfTheRotation || (answeredWith && !endUnreceivedPair(*answeredWith)))) {
        // A rotated token came back as no resend of its rotation: someone holds a copy, so the whole
        // session ends.
        m_db.keepThroughRefusal([this, sessionId] { revokeSession(sessionId); });
        throw invalidRefresh();
    }
    if (row.integer(2) <= now() || row.boolean(3) || row.boolean(5))
        throw invalidRefresh();
    const qint64 userId = row.integer(4);
    const SessionTokens tokens = issueTokens(sessionId);
    // The grace counts from the rotation: a resend does not start it again. Each resend gets a pair of
    // its own, and the one before it has ended, so that one pair of the session is live.
    if (!rotated)
        m_db.prepare("UPDATE refresh_tokens SET used = 1, used_at = ?, rotated_by_key = ? WHERE token_hash = ?")
            .bind(1, now())
            .bind(2, keyHash)
            .bind(3, tokenHash)
            .run();
    m_db.prepare("UPDATE refresh_tokens SET answered_with = ? WHERE token_hash = ?")
        .bind(1, Crypto::tokenHash(tokens.refreshToken))
        .bind(2, tokenHash)
        .run();
    m_db.prepare("UPDATE sessions SET last_used_at = ? WHERE id = ?").bind(1, storedNow()).bind(2, sessionId).run();
    return tokenPairReply(tokens, userId);
}

bool AuthService::endUnreceivedPair(const QString &refreshHash)
{
    auto pair = m_db.prepare("SELECT used, issued_with_access FROM refresh_tokens WHERE token_hash = ?");
    pair.bind(1, refreshHash);
    if (!pair.step())
        return true; // ended already
    if (pair.boolean(0))
        return false;
    if (const std::optional<QString> access = pair.optionalText(1))
        m_db.prepare("DELETE FROM access_tokens WHERE token_hash = ?").bind(1, *access).run();
    m_db.prepare("DELETE FROM refresh_tokens WHERE token_hash = ?").bind(1, refreshHash).run();
    return true;
}

void AuthService::revokeSession(qint64 sessionId)
{
    m_db.prepare("UPDATE sessions SET revoked = 1 WHERE id = ?").bind(1, sessionId).run();
    m_db.prepare("DELETE FROM access_tokens WHERE session_id = ?").bind(1, sessionId).run();
}

void AuthService::revokeSessionsOf(qint64 userId, qint64 keep)
{
    revokeSessionsOf(m_db, userId, keep);
}

void AuthService::revokeSessionsOf(Database &db, qint64 userId, qint64 keep)
{
    db.prepare("UPDATE sessions SET revoked = 1 WHERE user_id = ? AND id <> ?").bind(1, userId).bind(2, keep).run();
    db.prepare("DELETE FROM access_tokens WHERE session_id IN (SELECT id FROM sessions WHERE user_id = ? AND id <> ?)")
        .bind(1, userId)
        .bind(2, keep)
        .run();
}

void AuthService::logout(const Caller &caller)
{
    revokeSession(caller.sessionId);
}

Caller AuthService::authenticate(const std::string &authorization)
{
    // The scheme's name is read without regard to case, as HTTP asks.
    const QString header = QString::fromStdString(authorization).trimmed();
    const qsizetype space = header.indexOf(u' ');
    if (space < 0 || header.first(space).compare(u"Bearer", Qt::CaseInsensitive) != 0)
        throw ApiFailure::unauthorized();
    const QString token = header.mid(space + 1).trimmed();
    // A blocked account, and every account of a blocked or terminated workspace, is signed out.
    auto row = m_db.prepare("SELECT u.id, u.tenant_id, u.role, s.id FROM access_tokens a "
                            "JOIN sessions s ON s.id = a.session_id JOIN users u ON u.id = s.user_id "
                            "JOIN tenants t ON t.id = u.tenant_id WHERE a.token_hash = ? AND a.expires_at > ? "
                            "AND s.revoked = 0 AND u.blocked = 0 AND t.status NOT IN ('gesperrt', 'gekuendigt')");
    row.bind(1, Crypto::tokenHash(token)).bind(2, now());
    if (!row.step())
        throw ApiFailure::unauthorized();
    return {row.integer(0), row.integer(1), row.text(2), row.integer(3)};
}

QString AuthService::issueBrowserCode(qint64 userId, const QString &codeChallenge)
{
    const QString code = Crypto::randomToken();
    m_db.write([&] {
        m_db.prepare("INSERT INTO auth_codes (code_hash, user_id, code_challenge, expires_at) VALUES (?, ?, ?, ?)")
            .bind(1, Crypto::tokenHash(code))
            .bind(2, userId)
            .bind(3, codeChallenge)
            .bind(4, now() + m_options.codeSeconds)
            .run();
    });
    return code;
}

} // namespace KeldoraServer
