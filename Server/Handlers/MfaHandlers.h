#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The mfa tag: setting up, confirming and switching off the second factor by authenticator app,
// and its backup codes. Sign-in asks for it once it is on.
void addMfaHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
