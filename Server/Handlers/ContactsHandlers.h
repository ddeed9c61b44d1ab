#pragma once

namespace KeldoraServer {

class RpcRegistry;

void addContactsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
