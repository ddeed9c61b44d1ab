#include "JSONPath.h"

#include "UI/Color.h"

#include "KeldoraKit/DecimalText.h"

#include <QLocale>

#include <cmath>

namespace Keldora {

using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

namespace {

JSONObject put(JSONObject object, QStringList::const_iterator key, QStringList::const_iterator end,
               const std::optional<JSONValue> &value)
{
    if (key == end)
        return object;
    if (std::next(key) == end) {
        if (value)
            object.insert(*key, *value);
        else
            object.remove(*key);
        return object;
    }
    const auto found = object.constFind(*key);
    const JSONObject *child = found != object.constEnd() ? found->asObject() : nullptr;
    object.insert(*key, JSONValue::object(put(child ? *child : JSONObject(), std::next(key), end, value)));
    return object;
}

constexpr double twoTo63 = 9223372036854775808.0;

} // namespace

namespace JSONText {

QString of(const JSONValue &value)
{
    if (const QString *text = value.asString())
        return *text;
    if (const double *number = value.asNumber()) {
        if (std::trunc(*number) == *number && std::fabs(*number) < twoTo63)
            return QString::number(qint64(*number));
        return QString::number(*number, 'g', QLocale::FloatingPointShortest);
    }
    return {};
}

std::optional<qint64> integerOf(const JSONValue &value)
{
    if (const double *number = value.asNumber()) {
        const double whole = std::trunc(*number);
        if (!std::isfinite(whole) || whole >= twoTo63 || whole < -twoTo63)
            return std::nullopt;
        return qint64(whole);
    }
    if (const QString *text = value.asString())
        return KeldoraKit::signedDecimal(*text);
    return std::nullopt;
}

} // namespace JSONText

JSONPath::JSONPath(std::function<const Root &()> get, std::function<void(Root)> put)
    : m_get(std::move(get))
    , m_put(std::move(put))
{
}

std::optional<JSONValue> JSONPath::value(const Keys &keys) const
{
    const Root &root = m_get();
    if (!root)
        return std::nullopt;
    std::optional<JSONValue> current = JSONValue::object(*root);
    for (const QString &key : keys) {
        const JSONObject *object = current->asObject();
        if (!object || !object->contains(key))
            return std::nullopt;
        current = object->value(key);
    }
    return current;
}

void JSONPath::set(const Keys &keys, std::optional<JSONValue> value) const
{
    const Root &root = m_get();
    if (!root)
        return;
    m_put(put(*root, keys.cbegin(), keys.cend(), value));
}

QString JSONPath::string(const Keys &keys, const QString &fallback) const
{
    const std::optional<JSONValue> found = value(keys);
    return found ? JSONText::of(*found) : fallback;
}

bool JSONPath::boolean(const Keys &keys, bool fallback) const
{
    const std::optional<JSONValue> found = value(keys);
    const bool *on = found ? found->asBool() : nullptr;
    return on ? *on : fallback;
}

qint64 JSONPath::integer(const Keys &keys, qint64 fallback) const
{
    const std::optional<JSONValue> found = value(keys);
    const std::optional<qint64> read = found ? JSONText::integerOf(*found) : std::nullopt;
    return read.value_or(fallback);
}

double JSONPath::number(const Keys &keys, double fallback) const
{
    const std::optional<JSONValue> found = value(keys);
    const double *read = found ? found->asNumber() : nullptr;
    return read ? *read : fallback;
}

QColor JSONPath::color(const Keys &keys, const QString &fallbackHex) const
{
    const std::optional<JSONValue> found = value(keys);
    return UI::Color::fromHex(found ? JSONText::of(*found) : fallbackHex);
}

void JSONPath::setString(const Keys &keys, const QString &text) const
{
    set(keys, JSONValue::string(text));
}

void JSONPath::setBoolean(const Keys &keys, bool on) const
{
    set(keys, JSONValue::boolean(on));
}

void JSONPath::setInteger(const Keys &keys, qint64 number) const
{
    set(keys, JSONValue::number(double(number)));
}

void JSONPath::setNumber(const Keys &keys, double number) const
{
    set(keys, JSONValue::number(number));
}

void JSONPath::setColor(const Keys &keys, const QColor &color) const
{
    set(keys, JSONValue::string(UI::Color::hex(color).toLower()));
}

} // namespace Keldora
