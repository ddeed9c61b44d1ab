#pragma once

namespace KeldoraServer {

class AuthService;
class RpcRegistry;

// The team tag: the workspace's members and invitations. Owners and admins manage them; nobody is
// made an owner here, and the last owner stays.
void addTeamHandlers(RpcRegistry &registry, AuthService &auth);

} // namespace KeldoraServer
