#pragma once

namespace KeldoraServer {

class RpcRegistry;

// calendar.events and the appointments operations.
void addCalendarHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
