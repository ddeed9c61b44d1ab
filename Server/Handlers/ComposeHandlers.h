#pragma once

namespace KeldoraServer {

class RpcRegistry;

// messages.composeOptions and renderTemplate: what the composer offers, and templates rendered for a project.
void addComposeHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
