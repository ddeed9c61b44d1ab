#pragma once

#include <QString>

#include <optional>

namespace KeldoraServer {

// Checks of the addresses and ports that a workspace's connections name. The stand-in only stores
// them: it never opens a connection to an address from a request.

// A web address with the scheme http or https and a host, trimmed; a validation refusal naming
// `what` otherwise.
QString requireWebAddress(const QString &text, const QString &what);
// A host name or address without scheme, path or port, trimmed.
QString requireHostName(const QString &text, const QString &what);
// A port from 1 to 65535.
qint64 requirePort(qint64 port, const QString &what);

// Whether the simulated peer behind `host` answers. Hosts under the reserved top-level domain
// "invalid" stand for a server that cannot be reached, so that the demo can show a failed test.
bool simulatedReachable(const QString &host);
// The text of a simulated failure to reach `host`.
QString unreachableText(const QString &host);
// The host of a web address (empty for none).
QString hostOf(const QString &address);

} // namespace KeldoraServer
