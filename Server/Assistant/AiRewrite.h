#pragma once

#include <QString>

#include <optional>

namespace KeldoraServer {

// A text rewritten in one of the assistant's modes ("improve", "expand", "shorter", "friendly",
// "formal", "casual", "fix"), by fixed rules of German writing; nothing for an unknown mode.
std::optional<QString> rewritten(const QString &text, const QString &mode);

// The text with single blanks, sentences that begin with a capital and end with a mark.
QString tidied(const QString &text);

} // namespace KeldoraServer
