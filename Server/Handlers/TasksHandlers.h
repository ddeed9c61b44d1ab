#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The task board and the changes of single tasks.
void addTasksHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
