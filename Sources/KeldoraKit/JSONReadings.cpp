#include "KeldoraKit/JSONReadings.h"

#include <QLocale>
#include <QRegularExpression>

#include <cmath>

namespace KeldoraKit {

using KeldoraAPI::JSONValue;

namespace {

// 2^63: every double below it in magnitude converts to a qint64 without overflow.
constexpr double int64Bound = 9223372036854775808.0;

std::optional<qint64> wholeNumber(double number)
{
    if (!std::isfinite(number))
        return std::nullopt;
    const double truncated = std::trunc(number);
    if (truncated >= int64Bound || truncated < -int64Bound)
        return std::nullopt;
    return static_cast<qint64>(truncated);
}

QString numberText(double number)
{
    if (number == std::trunc(number)) {
        if (const auto whole = wholeNumber(number))
            return QString::number(*whole);
    }
    if (std::isfinite(number) && std::abs(number) < 0.0001)
        return QString::number(number, 'g', QLocale::FloatingPointShortest);
    return QString::number(number, 'f', QLocale::FloatingPointShortest);
}

} // namespace

QString stringValue(const JSONValue &value)
{
    if (const QString *text = value.asString())
        return *text;
    if (const double *number = value.asNumber())
        return numberText(*number);
    return {};
}

std::optional<qint64> intValue(const JSONValue &value)
{
    if (const double *number = value.asNumber())
        return wholeNumber(*number);
    const QString *text = value.asString();
    if (!text)
        return std::nullopt;
    static const QRegularExpression decimal(QStringLiteral("^[+-]?[0-9]+$"));
    if (!decimal.match(*text).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 parsed = text->toLongLong(&ok, 10);
    return ok ? std::optional<qint64>(parsed) : std::nullopt;
}

QString stringValue(const KeldoraAPI::JSONObject &object, const QString &key)
{
    const auto found = object.constFind(key);
    return found == object.cend() ? QString() : stringValue(*found);
}

std::optional<qint64> intValue(const KeldoraAPI::JSONObject &object, const QString &key)
{
    const auto found = object.constFind(key);
    return found == object.cend() ? std::nullopt : intValue(*found);
}

} // namespace KeldoraKit
