#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QString>

#include <optional>

namespace KeldoraKit {

// The two readings through which the editors of untyped JSON documents (automations, settings
// objects) show a stored value, so that every form shows it alike.

// A string as it stands; a whole number as its digits ("2.0" reads 2); another number in the shortest
// decimal form that reads back the same, in exponent form below 0.0001 ("1e-05"); anything else empty.
QString stringValue(const KeldoraAPI::JSONValue &value);

// A string that is a decimal integer with an optional sign and nothing else ("+42", "007"); a number
// truncated toward zero (2.9 reads 2). Nothing for anything else, or outside the 64-bit range.
std::optional<qint64> intValue(const KeldoraAPI::JSONValue &value);

// The readings of the value under `key`, as if absent when the object lacks it.
QString stringValue(const KeldoraAPI::JSONObject &object, const QString &key);
std::optional<qint64> intValue(const KeldoraAPI::JSONObject &object, const QString &key);

} // namespace KeldoraKit
