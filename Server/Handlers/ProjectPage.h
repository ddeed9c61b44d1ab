#pragma once

namespace KeldoraServer {

class RpcRegistry;

// projects.get: a project with everything its page shows, in one reply.
void addProjectPageHandler(RpcRegistry &registry);

} // namespace KeldoraServer
