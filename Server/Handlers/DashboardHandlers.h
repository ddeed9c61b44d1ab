#pragma once

namespace KeldoraServer {

class RpcRegistry;

// "dashboard.get": the whole start page of the caller, computed from the workspace's data on every call.
void addDashboardHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
