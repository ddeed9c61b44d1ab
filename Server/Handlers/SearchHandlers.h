#pragma once

namespace KeldoraServer {

class RpcRegistry;

void addSearchHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
