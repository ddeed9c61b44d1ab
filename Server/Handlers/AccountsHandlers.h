#pragma once

namespace KeldoraServer {

class AuthService;
class RpcRegistry;

// accounts.switch: a new sign-in for an account linked to the caller's.
void addAccountsHandlers(RpcRegistry &registry, AuthService &auth);

} // namespace KeldoraServer
