#pragma once

namespace KeldoraServer {

class RpcRegistry;

// settings.get and branding.save: the studio's settings record, and its branding.
void addSettingsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
