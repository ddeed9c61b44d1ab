#pragma once

#include <QString>

namespace httplib {
class Server;
}

namespace KeldoraServer {

class Database;

// The studio's own appointments as an iCalendar feed, at an address of the workspace that only its
// owner and admins are shown (the settings' subscription link): "/kalender/<id>/<key>.ics", the key
// made from the workspace's id and a secret of the database, so no other address reads the feed.
void installCalendarFeed(httplib::Server &server, Database &db);
// The path of the workspace's feed, below the public address.
QString calendarFeedPath(Database &db, qint64 tenantId);

} // namespace KeldoraServer
