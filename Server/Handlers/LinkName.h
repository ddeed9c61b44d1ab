#pragma once

#include <QString>

namespace KeldoraServer {

// The name of a public page in an address, made from a text: small letters, digits and single
// hyphens, umlauts spelled out, at most `length` characters; empty when nothing usable is left.
QString linkName(const QString &text, int length = 60);

} // namespace KeldoraServer
