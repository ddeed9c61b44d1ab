#pragma once

namespace KeldoraServer {

class RpcRegistry;

// messages.whatsappConversations and sendWhatsApp.
void addWhatsAppHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
