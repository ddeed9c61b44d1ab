#pragma once

#include <QString>

namespace KeldoraServer {

class Database;

// A stored instant this many hours before now (after it, for a negative count).
QString hoursAgo(int hours);

// Parts of the demo beyond people, contacts, projects and messages.

// Two active platform banners (only the first can be hidden) and one that has ended.
void seedPlatformBanners(Database &db);
// Product news across platforms and versions, the newest a day old.
void seedProductNews(Database &db);

} // namespace KeldoraServer
