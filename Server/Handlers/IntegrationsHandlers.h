#pragma once

namespace KeldoraServer {

class RpcRegistry;

// integrations.save and integrations.saveDatev, for owners and admins: an integration's switch and
// values (kept as secrets; the settings say only which are set) and the accounting export's settings.
void addIntegrationsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
