#include "InvoiceMathText.h"

#include "CentsArithmetic.h"

#include <QLocale>
#include <QRegularExpression>

#include <charconv>
#include <cmath>

namespace KeldoraKit::InvoiceMath {

namespace {

std::optional<qint64> scaled(const QString &text, double factor)
{
    const std::optional<double> value = read(text);
    if (!value)
        return std::nullopt;
    return Cents::nearest(*value * factor);
}

} // namespace

std::optional<double> read(const QString &text)
{
    static const QRegularExpression number(QStringLiteral(R"(^[+-]?([0-9]+\.?[0-9]*|\.[0-9]+)([eE][+-]?[0-9]+)?$)"));
    // "1.500" or "-1.234.567": one to three leading digits, not starting with 0, then groups of three.
    static const QRegularExpression grouped(QStringLiteral(R"(^[+-]?[1-9][0-9]{0,2}(\.[0-9]{3})+$)"));
    QString plain = text;
    plain.remove(u' ');
    if (plain.endsWith(u'€'))
        plain.chop(1);
    else if (plain.startsWith(u'€'))
        plain.remove(0, 1);
    if (plain.isEmpty())
        return text.trimmed().isEmpty() ? std::optional(0.0) : std::nullopt;
    if (plain.startsWith(QChar(0x2212)))
        plain.replace(0, 1, u'-');
    if (const qsizetype comma = plain.indexOf(u','); comma >= 0) {
        const QString whole = plain.left(comma);
        if (whole.contains(u'.') && !grouped.match(whole).hasMatch())
            return std::nullopt;
        plain.remove(u'.');
        plain.replace(u',', u'.');
    } else if (grouped.match(plain).hasMatch()) {
        plain.remove(u'.');
    }
    if (!number.match(plain).hasMatch())
        return std::nullopt;
    // Read in the C locale's syntax whatever the process's locale is; from_chars takes no plus sign.
    const QByteArray latin = plain.toLatin1();
    const char *begin = latin.constData() + (latin.startsWith('+') ? 1 : 0);
    const char *end = latin.constData() + latin.size();
    double value = 0;
    const auto [stop, error] = std::from_chars(begin, end, value);
    if (error != std::errc() || stop != end || !std::isfinite(value))
        return std::nullopt;
    return value;
}

double parse(const QString &text)
{
    return read(text).value_or(0.0);
}

std::optional<qint64> readCents(const QString &euroText)
{
    return scaled(euroText, 100);
}

std::optional<qint64> readMilli(const QString &text)
{
    return scaled(text, 1000);
}

qint64 cents(const QString &euroText)
{
    return readCents(euroText).value_or(0);
}

qint64 milli(const QString &text)
{
    return readMilli(text).value_or(0);
}

QString centsText(qint64 cents)
{
    const QString sign = cents < 0 ? QStringLiteral("-") : QString();
    const quint64 magnitude = cents < 0 ? 0 - static_cast<quint64>(cents) : static_cast<quint64>(cents);
    return QStringLiteral("%1%2,%3").arg(sign).arg(magnitude / 100).arg(magnitude % 100, 2, 10, QLatin1Char('0'));
}

QString milliText(qint64 milli)
{
    QString text = milli % 1000 == 0
                       ? QString::number(milli / 1000)
                       : QString::number(static_cast<double>(milli) / 1000.0, 'f', QLocale::FloatingPointShortest);
    return text.replace(u'.', u',');
}

} // namespace KeldoraKit::InvoiceMath
