#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The product news per client platform, and when a user last saw them.
void addNewsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
