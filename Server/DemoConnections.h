#pragma once

#include <QtGlobal>

namespace KeldoraServer {

class Database;

// What the workspace's settings document says is connected, made true: the stored passwords and keys
// it reports, the WhatsApp session, the Google, Outlook and CalDAV calendars with their events, and
// the custom domain; and a subscribed calendar that is switched off with the error of its last sync.
void seedDemoConnections(Database &db, qint64 tenant);

} // namespace KeldoraServer
