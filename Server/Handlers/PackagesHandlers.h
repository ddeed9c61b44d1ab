#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The packages tag: the studio's catalogue of services, kept in its settings document.
void addPackagesHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
