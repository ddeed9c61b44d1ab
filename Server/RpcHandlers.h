#pragma once

namespace KeldoraServer {

class AuthService;
class RpcRegistry;

// Registers the handler of every RPC operation the stand-in serves.
void addRpcHandlers(RpcRegistry &rpc, AuthService &auth);

} // namespace KeldoraServer
