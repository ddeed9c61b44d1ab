#pragma once

#include <QList>
#include <QString>

namespace KeldoraServer {

class Database;

// What the second factor by authenticator app needs beyond the code check: the address and the
// QR code that set an app up, and the backup codes, each good for one sign-in, stored hashed.
namespace SecondFactor {

// The otpauth address of a secret for an account.
QString provisioningUri(const QString &secret, const QString &email);
// A QR code of a text as an SVG image in a data address.
QString qrDataUrl(const QString &text);

// Ten new backup codes for the user, replacing every earlier one; only their hashes are kept.
QList<QString> renewBackupCodes(Database &db, qint64 userId);
// Spends an unused backup code of the user (letter case, blanks and hyphens aside); false when none fits.
bool spendBackupCode(Database &db, qint64 userId, const QString &code);
// Whether a code answers the user's second factor: the app's current code or a backup code, which
// is then spent.
bool acceptsCode(Database &db, qint64 userId, const QString &totpSecret, const QString &code, qint64 unixSeconds);

// The Unix time by which app codes are checked: the system's, or while the file named by
// useClockFileForTests holds a number of seconds, that number.
qint64 appCodeTime();
// Tests only, on a loopback address: app codes are checked by the time written in `path`, which a
// test sets instead of waiting for an authenticator's next step. Call it before serving.
void useClockFileForTests(const QString &path);

} // namespace SecondFactor

} // namespace KeldoraServer
