#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QColor>
#include <QStringList>

#include <functional>
#include <optional>

namespace Keldora {

// Reads and writes values deep inside an untyped JSON object by their key path (object keys from
// the root; arrays cannot be addressed). The object lives with the host: every read asks `get`,
// every write builds the changed object and hands it to `put` once. While the host has no object
// (`get` gives none), reads give nothing and writes are dropped. Copies share the host's object.
class JSONPath {
public:
    using JSONValue = KeldoraAPI::JSONValue;
    using Root = std::optional<KeldoraAPI::JSONObject>;
    using Keys = QStringList;

    JSONPath(std::function<const Root &()> get, std::function<void(Root)> put);

    // The value at `keys` (the whole root for no keys); none when a key is missing or the walk meets
    // something that is not an object. A key holding null gives null.
    std::optional<JSONValue> value(const Keys &keys) const;
    // Stores `value` at `keys`, or removes the last key for none; every key on the way is made to hold
    // an object.
    void set(const Keys &keys, std::optional<JSONValue> value) const;

    // The typed readings: the fallback whenever the value is missing or unusable for the type.
    QString string(const Keys &keys, const QString &fallback) const;
    bool boolean(const Keys &keys, bool fallback) const;
    qint64 integer(const Keys &keys, qint64 fallback) const;
    double number(const Keys &keys, double fallback) const;
    QColor color(const Keys &keys, const QString &fallbackHex) const;

    void setString(const Keys &keys, const QString &text) const;
    void setBoolean(const Keys &keys, bool on) const;
    void setInteger(const Keys &keys, qint64 number) const;
    void setNumber(const Keys &keys, double number) const;
    // "#" and six lower-case hex digits.
    void setColor(const Keys &keys, const QColor &color) const;

private:
    std::function<const Root &()> m_get;
    std::function<void(Root)> m_put;
};

namespace JSONText {

// The text a JSON value shows: a string as it is, a whole number without decimals ("4", "-12"),
// another number in its shortest form ("2.5"), anything else the empty text.
QString of(const KeldoraAPI::JSONValue &value);
// A whole number of a JSON value: a number truncated toward zero, a text of an optional sign and
// digits only; none for anything else and for what lies outside 64 bits.
std::optional<qint64> integerOf(const KeldoraAPI::JSONValue &value);

} // namespace JSONText

} // namespace Keldora
