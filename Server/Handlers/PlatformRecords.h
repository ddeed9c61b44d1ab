#pragma once

#include <QString>

#include <optional>

namespace KeldoraServer {

class Database;
struct Caller;

// What the platform's operators do is recorded in the audit log, which the console's logs show;
// `tenantId` names the workspace an action concerned.
void recordAudit(Database &db, const Caller &caller, std::optional<qint64> tenantId, const QString &action,
                 const QString &detail);

// The name of the workspace with this id; not_found otherwise.
QString requireTenant(Database &db, qint64 tenantId);

// Mails the user a one-time link to set a new password (to the outbox: the stand-in sends nothing).
// Throws not_found for an unknown user.
void sendPasswordResetMail(Database &db, qint64 userId, const QString &subject, const QString &intro);

// Removes a workspace with everything it holds: its users with their sessions, and every row of every
// table that names the workspace or one of its users. Deletion requests and the audit log keep their
// record of it.
void deleteTenantData(Database &db, qint64 tenantId);

} // namespace KeldoraServer
