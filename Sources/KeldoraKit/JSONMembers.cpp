#include "KeldoraKit/JSONMembers.h"

#include <cmath>

namespace KeldoraKit::Json {

using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

const JSONValue *member(const JSONObject &object, const char *key)
{
    const auto found = object.constFind(QLatin1String(key));
    return found == object.cend() ? nullptr : &*found;
}

std::optional<QString> text(const JSONObject &object, const char *key)
{
    const JSONValue *value = member(object, key);
    const QString *string = value ? value->asString() : nullptr;
    return string ? std::optional(*string) : std::nullopt;
}

std::optional<bool> flag(const JSONObject &object, const char *key)
{
    const JSONValue *value = member(object, key);
    const bool *boolean = value ? value->asBool() : nullptr;
    return boolean ? std::optional(*boolean) : std::nullopt;
}

std::optional<qint64> integer(const JSONObject &object, const char *key)
{
    const JSONValue *value = member(object, key);
    const double *number = value ? value->asNumber() : nullptr;
    if (!number || std::trunc(*number) != *number || std::abs(*number) > 9.0e15)
        return std::nullopt;
    return qint64(*number);
}

std::optional<QStringList> texts(const JSONObject &object, const char *key)
{
    const JSONValue *value = member(object, key);
    const auto *array = value ? value->asArray() : nullptr;
    if (!array)
        return std::nullopt;
    QStringList list;
    for (const JSONValue &element : *array) {
        const QString *string = element.asString();
        if (!string)
            return std::nullopt;
        list.append(*string);
    }
    return list;
}

void put(JSONObject &object, const char *key, const std::optional<QString> &value)
{
    if (value)
        object.insert(QString::fromLatin1(key), JSONValue::string(*value));
}

} // namespace KeldoraKit::Json
