#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The caller's dashboards: the list with the active one, their layouts, names, creation and deletion.
void addDashboardsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
