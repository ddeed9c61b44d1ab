#pragma once

#include <QString>

namespace KeldoraServer {

class Database;

// Passwords and keys that the workspace's connections would need again (mail servers, CalDAV, the
// WhatsApp gateway, integrations). They live in this table alone: never in a settings document,
// never in a reply, never in the log. `name` is a literal of the handlers, such as "caldav".
void storeSecret(Database &db, qint64 tenantId, const QString &name, const QString &secret);
void dropSecret(Database &db, qint64 tenantId, const QString &name);
bool hasSecret(Database &db, qint64 tenantId, const QString &name);

} // namespace KeldoraServer
