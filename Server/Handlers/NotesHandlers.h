#pragma once

namespace KeldoraServer {

class RpcRegistry;

void addNotesHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
