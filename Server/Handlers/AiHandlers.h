#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The assistant's two operations: the label of the project or contact it works on, and carrying out
// an action it proposed.
void addAiHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
