#pragma once

namespace KeldoraServer {

class RpcRegistry;

// errors.report and news.status.
void addReportsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
