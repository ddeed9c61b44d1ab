#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The platform's records for its super admin: admin.logs (error reports, the audit log and the
// sign-ins, of all workspaces or one), admin.deletionRequests and admin.completeDeletionRequest.
void addAdminLogsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
