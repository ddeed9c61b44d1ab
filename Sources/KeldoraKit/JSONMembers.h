#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QStringList>

#include <optional>

// Reading and writing single members of a JSON object, as lenient records need it:
// a member that is missing, null or of another type reads as none.
namespace KeldoraKit::Json {

const KeldoraAPI::JSONValue *member(const KeldoraAPI::JSONObject &object, const char *key);
std::optional<QString> text(const KeldoraAPI::JSONObject &object, const char *key);
std::optional<bool> flag(const KeldoraAPI::JSONObject &object, const char *key);
// An integral number within the range of 64-bit integers.
std::optional<qint64> integer(const KeldoraAPI::JSONObject &object, const char *key);
// An array of texts only.
std::optional<QStringList> texts(const KeldoraAPI::JSONObject &object, const char *key);

// Writes the text when there is one; an absent value is left out, never written as null.
void put(KeldoraAPI::JSONObject &object, const char *key, const std::optional<QString> &value);

} // namespace KeldoraKit::Json
