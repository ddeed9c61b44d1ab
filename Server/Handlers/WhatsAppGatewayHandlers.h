#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The whatsapp tag, for owners and admins: the gateway settings (the API key kept as a secret), the
// inbound link, the session with its pairing and the import of the chat history. The gateway is
// simulated; pairing is confirmed on the stand-in's own page that the pairing code names.
void addWhatsAppGatewayHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
