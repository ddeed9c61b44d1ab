#pragma once

namespace KeldoraServer {

class RpcRegistry;

void addDocumentsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
