#pragma once

namespace KeldoraServer {

class RpcRegistry;

// What the platform's super admin does to a workspace: admin.createTenant, admin.renameTenant,
// admin.setTenantStatus (a blocked or terminated workspace's users cannot sign in), admin.deleteTenant
// and admin.sendPasswordReset. Each is recorded in the audit log.
void addAdminTenantChangesHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
