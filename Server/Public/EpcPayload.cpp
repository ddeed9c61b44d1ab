#include "EpcPayload.h"

#include <QRegularExpression>
#include <QStringList>

#include <algorithm>

namespace KeldoraServer {

namespace {

constexpr qint64 largestCents = 99'999'999'999;

// An IBAN or BIC as it may be written, in groups or small letters: upper case without blanks.
QString compactCode(const QString &code)
{
    QString text = code.toUpper();
    text.remove(QRegularExpression(QStringLiteral("\\s")));
    return text;
}

// An IBAN of its country letters, check digits and account, whose check digits hold (ISO 13616).
bool ibanHolds(const QString &iban)
{
    static const QRegularExpression shape(QStringLiteral("^[A-Z]{2}[0-9]{2}[A-Z0-9]{11,30}$"));
    if (!shape.match(iban).hasMatch())
        return false;
    int rest = 0;
    for (const QChar c : iban.mid(4) + iban.left(4)) {
        const int value = c.isDigit() ? c.digitValue() : c.unicode() - u'A' + 10;
        rest = (rest * (value < 10 ? 10 : 100) + value) % 97;
    }
    return rest == 1;
}

// One line of the code: control characters as blanks, runs of blanks as one, at most `characters`.
QString codeLine(const QString &text, qsizetype characters)
{
    QString line = text;
    for (QChar &c : line) {
        if (c.category() == QChar::Other_Control)
            c = u' ';
    }
    const QList<uint> codePoints = line.simplified().toUcs4();
    return QString::fromUcs4(reinterpret_cast<const char32_t *>(codePoints.constData()),
                             std::min(codePoints.size(), characters))
        .trimmed();
}

} // namespace

std::optional<QByteArray> epcPayload(const CreditTransfer &transfer)
{
    const QString name = codeLine(transfer.beneficiary, 70);
    const QString iban = compactCode(transfer.iban);
    if (name.isEmpty() || !ibanHolds(iban) || transfer.cents < 1 || transfer.cents > largestCents)
        return std::nullopt;
    static const QRegularExpression bicShape(QStringLiteral("^[A-Z0-9]{8}([A-Z0-9]{3})?$"));
    const QString bic = compactCode(transfer.bic);
    const QString amount =
        QStringLiteral("EUR%1.%2").arg(transfer.cents / 100).arg(transfer.cents % 100, 2, 10, QChar(u'0'));
    return QStringList{QStringLiteral("BCD"),
                       QStringLiteral("002"),
                       QStringLiteral("1"),
                       QStringLiteral("SCT"),
                       bicShape.match(bic).hasMatch() ? bic : QString(),
                       name,
                       iban,
                       amount,
                       QString(),
                       QString(),
                       codeLine(transfer.remittance, 140)}
        .join(u'\n')
        .toUtf8();
}

} // namespace KeldoraServer
