#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The workflows tag: automations (owners and admins change them) and the resumption of a waiting run.
void addWorkflowsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
