#pragma once

namespace KeldoraServer {

class AuthService;
class RpcRegistry;

// The account tag: who is signed in, their name, login e-mail and password, the studio's name, and
// a request to delete the account or the workspace.
void addAccountHandlers(RpcRegistry &registry, AuthService &auth);

} // namespace KeldoraServer
