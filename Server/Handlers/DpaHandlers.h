#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The dpa tag: whether the workspace has accepted the data-processing agreement, and accepting it.
void addDpaHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
