#pragma once

namespace KeldoraServer {

class RpcRegistry;

// "templateVars.list": the placeholders that rendering a template fills, in their groups.
void addTemplateVarsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
