#pragma once

namespace KeldoraServer {

class RpcRegistry;

// messages.sendToContact, sendToProject, reply and forward: e-mail that the workspace sends.
void addMailSendHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
