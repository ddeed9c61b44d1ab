#pragma once

namespace KeldoraServer {

class RpcRegistry;

// calendarFeeds.add, delete, toggle and syncNow, and calendar.disconnect: the workspace's subscribed
// calendar feeds and its Google and Outlook connections (see ConnectedCalendars).
void addCalendarConnectionsHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
