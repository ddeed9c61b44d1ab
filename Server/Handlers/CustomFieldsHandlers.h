#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The customFields tag: the definitions of the workspace's own fields of contacts and projects.
void addCustomFieldsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
