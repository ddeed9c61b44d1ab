#pragma once

namespace KeldoraServer {

class RpcRegistry;

// messages.createContact: the sender of a received message becomes a contact, on request with an inquiry.
void addSenderContactHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
