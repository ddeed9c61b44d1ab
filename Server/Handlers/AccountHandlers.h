#pragma once

namespace KeldoraServer {

class RpcRegistry;

// account.me and settings.get: who is signed in, and the studio's settings record.
void addAccountHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
