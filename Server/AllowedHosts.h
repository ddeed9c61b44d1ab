#pragma once

#include <QString>
#include <QStringList>

#include <string>

namespace KeldoraServer {

// The names under which the server may be addressed. A web page that reaches the server through a
// name of its own, rebound to the server's address, sends that name in its Host header; the server
// answers such requests with a refusal only.
class AllowedHosts {
public:
    // The names of the address the server listens on: the address itself and the loopback names;
    // for a wildcard address also every address of the machine's interfaces.
    explicit AllowedHosts(const QString &listenHost);

    // True for a Host header ("name", "name:port", "[v6]:port") that names an allowed host.
    bool accepts(const std::string &hostHeader) const;

private:
    QStringList m_names;
};

// True for "localhost" and the loopback addresses.
bool isLoopbackHost(const QString &host);

} // namespace KeldoraServer
