#pragma once

namespace KeldoraServer {

class RpcRegistry;

void addProjectMergeHandler(RpcRegistry &registry);

} // namespace KeldoraServer
