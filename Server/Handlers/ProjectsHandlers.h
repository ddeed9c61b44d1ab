#pragma once

namespace KeldoraServer {

class RpcRegistry;

void addProjectsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
