#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The categories and stages tags: the workspace's project categories and pipeline stages, which
// "meta" and the settings read. Owners and admins only.
void addCatalogueHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
