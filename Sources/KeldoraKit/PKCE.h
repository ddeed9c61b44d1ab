#pragma once

#include "Models.h"

#include <QUrl>

#include <optional>
#include <variant>

namespace KeldoraKit::PKCE {

// 32 secure random bytes as URL-safe base64 without padding (43 characters).
QString makeVerifier();
// The S256 challenge of a verifier.
QString challenge(const QString &verifier);

// The authorisation code, or the failure the sign-in reported.
using CallbackResult = std::variant<QString, APIError>;
// Reads the address with which the browser sign-in returns; none when it is no callback of this
// program (another scheme or host, no query).
std::optional<CallbackResult> parseCallback(const QUrl &url);

} // namespace KeldoraKit::PKCE
