#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The console's view of the workspaces, for the platform's super admin alone: admin.tenants,
// admin.stats, admin.tenantUsers and admin.tenantLoginHistory (from the sessions the sign-ins opened).
void addAdminTenantsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
