#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The notification bell: new incoming messages, new inquiries and, for the clients that ask, plan
// invoices the server's clock could not number; read per user.
void addNotificationsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
