#pragma once

namespace KeldoraServer {

class RpcRegistry;

// Task templates: named checklists that become tasks of a project.
void addTaskTemplatesHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
