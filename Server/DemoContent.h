#pragma once

#include <QList>

namespace KeldoraServer {

class Database;

// Parts of the demo beyond people, contacts and projects.

// The inbox of a workspace: mail and WhatsApp, read and unread, sent, scheduled and a draft. The
// ids name the workspace's first demo contacts and projects in their seeding order.
void seedDemoMessages(Database &db, qint64 tenant, const QList<qint64> &contactIds, const QList<qint64> &projectIds);
// Two active platform banners (only the first can be hidden) and one that has ended.
void seedPlatformBanners(Database &db);
// Product news across platforms and versions, the newest a day old.
void seedProductNews(Database &db);

} // namespace KeldoraServer
