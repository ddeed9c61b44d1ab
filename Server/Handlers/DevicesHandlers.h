#pragma once

namespace KeldoraServer {

class AuthService;
class RpcRegistry;

// The devices and web tags: the sessions the user is signed in with, signing one out at once, and
// the one-time address that opens the web application signed in.
void addDevicesHandlers(RpcRegistry &registry, AuthService &auth);

} // namespace KeldoraServer
