#pragma once

namespace KeldoraServer {

class RpcRegistry;

// errors.report: unexpected errors of the program.
void addReportsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
