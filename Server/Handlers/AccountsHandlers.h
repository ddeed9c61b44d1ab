#pragma once

namespace KeldoraServer {

class AuthService;
class RpcRegistry;

// The accounts tag: linking another account of the same person, removing the link, and a new
// sign-in for a linked account (switch).
void addAccountsHandlers(RpcRegistry &registry, AuthService &auth);

} // namespace KeldoraServer
