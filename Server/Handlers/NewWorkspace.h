#pragma once

#include <QString>

namespace KeldoraServer {

class Database;

// Creates a workspace with its settings document, a free link name made from its name, and its
// owner, who gets a mail to set a password; returns the workspace's id. A validation refusal when the
// owner's address already has an account.
qint64 createWorkspace(Database &db, const QString &companyName, const QString &ownerName, const QString &ownerEmail);

// The workspace link name made from `wanted` (see linkName); a validation refusal when nothing usable
// is left of it or when another workspace than `tenantId` has it.
QString requireFreeSlug(Database &db, const QString &wanted, qint64 tenantId);

} // namespace KeldoraServer
