#pragma once

namespace KeldoraServer {

class RpcRegistry;

void addMessagesHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
