#include "SecondFactor.h"

#include "Crypto.h"
#include "Database.h"
#include "Handlers/Rows.h"
#include "QrCode.h"

#include <QDateTime>
#include <QFile>
#include <QUrl>

namespace KeldoraServer::SecondFactor {

namespace {

constexpr int backupCodeCount = 10;

// Set once before serving, read by every request after.
QString clockFile;

// The form a backup code is compared in.
QString normalised(const QString &code)
{
    QString text = code.toLower();
    text.remove(u'-');
    text.remove(u' ');
    return text;
}

} // namespace

QString provisioningUri(const QString &secret, const QString &email)
{
    const QString label = QString::fromLatin1(QUrl::toPercentEncoding(QStringLiteral("Keldora:") + email, ":@"));
    return QStringLiteral("otpauth://totp/%1?secret=%2&issuer=Keldora&algorithm=SHA1&digits=6&period=30")
        .arg(label, secret);
}

QString qrDataUrl(const QString &text)
{
    const std::optional<QrCode> code = qrCodeOf(text.toUtf8());
    if (!code)
        return QStringLiteral("data:image/svg+xml;base64,");
    // One square per dark module.
    QString path;
    for (int y = 0; y < code->side; ++y) {
        for (int x = 0; x < code->side; ++x) {
            if (code->dark.at(y * code->side + x))
                path += QStringLiteral("M%1 %2h1v1h-1z").arg(x).arg(y);
        }
    }
    const QString svg = QStringLiteral("<svg xmlns=\"http://www.w3.org/2000/svg\" viewBox=\"0 0 %1 %1\" width=\"%2\" "
                                       "height=\"%2\" shape-rendering=\"crispEdges\"><rect width=\"%1\" height=\"%1\" "
                                       "fill=\"#fff\"/><path fill=\"#000\" d=\"%3\"/></svg>")
                            .arg(code->side)
                            .arg(code->side * 6)
                            .arg(path);
    return QStringLiteral("data:image/svg+xml;base64,") + QString::fromLatin1(svg.toUtf8().toBase64());
}

QList<QString> renewBackupCodes(Database &db, qint64 userId)
{
    db.prepare("DELETE FROM backup_codes WHERE user_id = ?").bind(1, userId).run();
    QList<QString> codes;
    while (codes.size() < backupCodeCount) {
        const QString digits = Crypto::randomDigits(10);
        const QString code = digits.left(5) + u'-' + digits.mid(5);
        if (codes.contains(code))
            continue;
        db.prepare("INSERT INTO backup_codes (user_id, code_hash) VALUES (?, ?)")
            .bind(1, userId)
            .bind(2, Crypto::tokenHash(normalised(code)))
            .run();
        codes.append(code);
    }
    return codes;
}

bool spendBackupCode(Database &db, qint64 userId, const QString &code)
{
    const QString hash = Crypto::tokenHash(normalised(code));
    auto unused = db.prepare("SELECT 1 FROM backup_codes WHERE user_id = ? AND code_hash = ? AND used_at IS NULL");
    unused.bind(1, userId).bind(2, hash);
    if (!unused.step())
        return false;
    db.prepare("UPDATE backup_codes SET used_at = ? WHERE user_id = ? AND code_hash = ?")
        .bind(1, storedNow())
        .bind(2, userId)
        .bind(3, hash)
        .run();
    return true;
}

bool acceptsCode(Database &db, qint64 userId, const QString &totpSecret, const QString &code, qint64 unixSeconds)
{
    // An app's code counts once: its step must come after the last one accepted, so that a code seen
    // by someone else is worthless once used.
    if (const std::optional<qint64> step = Crypto::totpStep(totpSecret, code.trimmed(), unixSeconds)) {
        auto last = db.prepare("SELECT totp_last_step FROM users WHERE id = ?");
        last.bind(1, userId);
        if (!last.step() || last.integer(0) >= *step)
            return false;
        db.prepare("UPDATE users SET totp_last_step = ? WHERE id = ?").bind(1, *step).bind(2, userId).run();
        return true;
    }
    return spendBackupCode(db, userId, code);
}

qint64 appCodeTime()
{
    if (!clockFile.isEmpty()) {
        QFile file(clockFile);
        bool ok = false;
        const qint64 seconds = file.open(QIODevice::ReadOnly) ? file.readAll().trimmed().toLongLong(&ok) : 0;
        if (ok)
            return seconds;
    }
    return QDateTime::currentSecsSinceEpoch();
}

void useClockFileForTests(const QString &path)
{
    clockFile = path;
}

} // namespace KeldoraServer::SecondFactor
