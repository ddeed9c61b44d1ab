#pragma once

namespace KeldoraServer {

class RpcRegistry;

// Every operation of the messages tag: reading, read marks, deleting, scheduling, sending, WhatsApp,
// the composer's options and templates, and senders made contacts.
void addMessagesHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
