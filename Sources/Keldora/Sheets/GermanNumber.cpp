#include "GermanNumber.h"

#include "KeldoraKit/Models.h"

#include <QLocale>

#include <cmath>
#include <limits>

namespace Keldora::GermanNumber {

namespace {

[[noreturn]] void refuse(const QString &text, const QString &field)
{
    throw KeldoraKit::APIError(0, QStringLiteral("invalid_number"),
                               QStringLiteral("„%1“ ist keine Zahl (%2).").arg(text.trimmed(), field));
}

} // namespace

std::optional<double> read(const QString &text)
{
    QString plain = text;
    plain.remove(QLatin1Char(' '));
    if (plain.isEmpty())
        return 0.0;
    if (plain.contains(QLatin1Char(','))) {
        plain.remove(QLatin1Char('.'));
        plain.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    if (plain.startsWith(QChar(0x2212)))
        plain.replace(0, 1, QLatin1Char('-'));
    // Only digits, one point and a leading sign: no exponents, no "inf" or "nan".
    bool seenDigit = false;
    bool seenPoint = false;
    for (qsizetype i = 0; i < plain.size(); ++i) {
        const QChar c = plain.at(i);
        if (c.isDigit() && c.unicode() < 128)
            seenDigit = true;
        else if (c == QLatin1Char('.') && !seenPoint)
            seenPoint = true;
        else if (!(i == 0 && (c == QLatin1Char('-') || c == QLatin1Char('+'))))
            return std::nullopt;
    }
    if (!seenDigit)
        return std::nullopt;
    bool ok = false;
    const double value = QLocale::c().toDouble(plain, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<qint64> cents(const QString &euroText)
{
    const std::optional<double> euros = read(euroText);
    if (!euros)
        return std::nullopt;
    const double rounded = std::round(*euros * 100); // halves away from zero
    if (std::abs(rounded) >= 9.0e18)
        return std::nullopt;
    return static_cast<qint64>(rounded);
}

QString centsText(qint64 cents)
{
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const quint64 magnitude = cents < 0 ? 0 - static_cast<quint64>(cents) : static_cast<quint64>(cents);
    return QStringLiteral("%1%2,%3").arg(sign).arg(magnitude / 100).arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

double require(const QString &text, const QString &field)
{
    const std::optional<double> value = read(text);
    if (!value)
        refuse(text, field);
    return *value;
}

qint64 requireWhole(const QString &text, const QString &field)
{
    const double whole = std::trunc(require(text, field));
    if (std::abs(whole) >= 9.0e18)
        refuse(text, field);
    return static_cast<qint64>(whole);
}

qint64 requireCents(const QString &euroText, const QString &field)
{
    const std::optional<qint64> value = cents(euroText);
    if (!value)
        refuse(euroText, field);
    return *value;
}

} // namespace Keldora::GermanNumber
