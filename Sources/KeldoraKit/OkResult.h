#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QByteArray>
#include <QString>

#include <optional>

namespace KeldoraKit {

// A result of the form {ok, error} answers ok false for a failure: its caller treats it like any
// other failure (an APIError with the server's error text, or a German fallback), never as success.
// An absent ok is success, as the open records of several operations leave it out. Without an
// error text the failure says `fallback`, or that the server did not carry the change out.
void requireOk(std::optional<bool> ok, const std::optional<QString> &error, const QString &fallback = {});

// Whether a reply's envelope holds a result with ok false: the server carried nothing out.
bool isNotOkReply(const QByteArray &reply);

// The same for an open record, whose error text, if any, sits among its further keys.
template <class OpenRecord>
void requireOkRecord(const OpenRecord &result)
{
    std::optional<QString> error;
    if (const auto it = result.additionalProperties.constFind(QStringLiteral("error"));
        it != result.additionalProperties.cend() && it->asString())
        error = *it->asString();
    requireOk(result.ok, error);
}

} // namespace KeldoraKit
