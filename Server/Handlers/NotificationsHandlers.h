#pragma once

namespace KeldoraServer {

class RpcRegistry;

// The notification bell: new incoming messages and new inquiries, read per user.
void addNotificationsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
