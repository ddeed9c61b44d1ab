#include "Crypto.h"

#include <QCryptographicHash>
#include <QStringList>
#include <QMessageAuthenticationCode>
#include <QRandomGenerator>

#include <openssl/crypto.h>
#include <openssl/evp.h>

#include <stdexcept>

namespace KeldoraServer::Crypto {

namespace {

constexpr quint64 scryptN = 1 << 14;
constexpr quint64 testScryptN = 1 << 4;
quint64 passwordCost = scryptN;
constexpr quint64 scryptR = 8;
constexpr quint64 scryptP = 1;
constexpr int scryptLength = 32;

QByteArray randomBytes(int count)
{
    QByteArray bytes(count, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), count / 4);
    for (int i = count - count % 4; i < count; ++i)
        bytes[i] = char(QRandomGenerator::system()->generate());
    return bytes;
}

QByteArray scrypt(const QByteArray &password, const QByteArray &salt, quint64 n, quint64 r, quint64 p)
{
    QByteArray key(scryptLength, Qt::Uninitialized);
    if (EVP_PBE_scrypt(password.constData(), size_t(password.size()),
                       reinterpret_cast<const unsigned char *>(salt.constData()), size_t(salt.size()), n, r, p,
                       64 * 1024 * 1024, reinterpret_cast<unsigned char *>(key.data()), size_t(key.size()))
        != 1)
        throw std::runtime_error("scrypt failed");
    return key;
}

QByteArray base32Decode(const QString &text)
{
    QByteArray out;
    quint32 buffer = 0;
    int bits = 0;
    for (const QChar c : text) {
        const char ch = char(c.toUpper().toLatin1());
        int value = -1;
        if (ch >= 'A' && ch <= 'Z')
            value = ch - 'A';
        else if (ch >= '2' && ch <= '7')
            value = ch - '2' + 26;
        if (value < 0)
            continue;
        buffer = (buffer << 5) | quint32(value);
        bits += 5;
        if (bits >= 8) {
            out += char((buffer >> (bits - 8)) & 0xFF);
            bits -= 8;
        }
    }
    return out;
}

} // namespace

QString randomToken(int bytes)
{
    return QString::fromLatin1(
        randomBytes(bytes).toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString randomDigits(int digits)
{
    QString code;
    for (int i = 0; i < digits; ++i)
        code += QChar(u'0' + QRandomGenerator::system()->bounded(10));
    return code;
}

QString randomTotpSecret()
{
    static constexpr char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZ234567";
    QByteArray bytes(20, Qt::Uninitialized);
    QRandomGenerator::system()->fillRange(reinterpret_cast<quint32 *>(bytes.data()), bytes.size() / 4);
    QString secret;
    quint32 buffer = 0;
    int bits = 0;
    for (const char byte : bytes) {
        buffer = (buffer << 8) | quint8(byte);
        bits += 8;
        while (bits >= 5) {
            secret += QLatin1Char(alphabet[(buffer >> (bits - 5)) & 31]);
            bits -= 5;
        }
    }
    return secret;
}

QString tokenHash(const QString &token)
{
    return QString::fromLatin1(QCryptographicHash::hash(token.toUtf8(), QCryptographicHash::Sha256).toHex());
}

QString s256Challenge(const QString &verifier)
{
    return QString::fromLatin1(QCryptographicHash::hash(verifier.toUtf8(), QCryptographicHash::Sha256)
                                   .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString hashPassword(const QString &password)
{
    const QByteArray salt = randomBytes(16);
    const QByteArray key = scrypt(password.toUtf8(), salt, passwordCost, scryptR, scryptP);
    return QStringLiteral("scrypt$%1$%2$%3$%4$%5")
        .arg(passwordCost)
        .arg(scryptR)
        .arg(scryptP)
        .arg(QString::fromLatin1(salt.toBase64()), QString::fromLatin1(key.toBase64()));
}

void useTestPasswordCost()
{
    passwordCost = testScryptN;
}

bool verifyPassword(const QString &password, const QString &stored)
{
    const QStringList parts = stored.split(u'$');
    if (parts.size() != 6 || parts[0] != u"scrypt")
        return false;
    const QByteArray salt = QByteArray::fromBase64(parts[4].toLatin1());
    const QByteArray expected = QByteArray::fromBase64(parts[5].toLatin1());
    const QByteArray actual =
        scrypt(password.toUtf8(), salt, parts[1].toULongLong(), parts[2].toULongLong(), parts[3].toULongLong());
    return constantTimeEqual(actual, expected);
}

QString totpCode(const QString &base32Secret, qint64 unixSeconds)
{
    const quint64 counter = quint64(unixSeconds / 30);
    QByteArray message(8, '\0');
    for (int i = 0; i < 8; ++i)
        message[7 - i] = char((counter >> (8 * i)) & 0xFF);
    const QByteArray mac =
        QMessageAuthenticationCode::hash(message, base32Decode(base32Secret), QCryptographicHash::Sha1);
    const int offset = mac[19] & 0x0F;
    const quint32 binary = (quint32(quint8(mac[offset]) & 0x7F) << 24) | (quint32(quint8(mac[offset + 1])) << 16)
        | (quint32(quint8(mac[offset + 2])) << 8) | quint32(quint8(mac[offset + 3]));
    return QStringLiteral("%1").arg(binary % 1'000'000, 6, 10, QLatin1Char('0'));
}

bool verifyTotp(const QString &base32Secret, const QString &code, qint64 unixSeconds)
{
    return totpStep(base32Secret, code, unixSeconds).has_value();
}

std::optional<qint64> totpStep(const QString &base32Secret, const QString &code, qint64 unixSeconds)
{
    std::optional<qint64> matched;
    for (const int step : {-1, 0, 1}) {
        if (constantTimeEqual(totpCode(base32Secret, unixSeconds + step * 30).toLatin1(), code.toLatin1()))
            matched = unixSeconds / 30 + step;
    }
    return matched;
}

bool constantTimeEqual(const QByteArray &a, const QByteArray &b)
{
    return a.size() == b.size() && CRYPTO_memcmp(a.constData(), b.constData(), size_t(a.size())) == 0;
}

} // namespace KeldoraServer::Crypto
