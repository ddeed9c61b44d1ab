#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace KeldoraServer::Crypto {

// 32 random bytes (or `bytes`) as URL-safe base64 without padding.
QString randomToken(int bytes = 32);
// A code of `digits` decimal digits from the system's secure random source.
QString randomDigits(int digits);
// Hex SHA-256 of a text; what the database keeps instead of a token.
QString tokenHash(const QString &token);
// The S256 code challenge of a verifier: URL-safe base64 of its SHA-256, without padding.
QString s256Challenge(const QString &verifier);

// Salted scrypt hash in the form "scrypt$N$r$p$salt$hash"; and its check in constant time, which reads
// the cost from the stored hash.
QString hashPassword(const QString &password);
bool verifyPassword(const QString &password, const QString &stored);
// Makes every new hash of this process cheap: a test that signs in a thousand times runs in a second.
// Only the stand-in's test option switches it on, and only on a loopback address; call it before
// serving.
void useTestPasswordCost();

// A new secret of an authenticator app: 20 random bytes in base32 (RFC 4648, without padding).
QString randomTotpSecret();
// RFC 6238: the six-digit code of a base32 secret for a Unix time (30 s steps, HMAC-SHA1).
QString totpCode(const QString &base32Secret, qint64 unixSeconds);
// True when `code` matches the step of `unixSeconds` or one step either side.
bool verifyTotp(const QString &base32Secret, const QString &code, qint64 unixSeconds);
// The 30-second step (seconds since the epoch / 30) whose code `code` is, of the step of `unixSeconds` or
// one step either side; none when it matches none of them.
std::optional<qint64> totpStep(const QString &base32Secret, const QString &code, qint64 unixSeconds);

bool constantTimeEqual(const QByteArray &a, const QByteArray &b);

} // namespace KeldoraServer::Crypto
