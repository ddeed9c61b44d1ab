#pragma once

#include "Caller.h"

#include <QString>

#include <optional>

namespace KeldoraServer {

class Database;

// Mails a studio's customer (a contact of the caller's workspace) a text that greets them by name and
// closes with the studio's name, through the workspace's mail like any other mail it sends; refuses
// a customer without an e-mail address.
void mailCustomer(Database &db, const Caller &caller, std::optional<qint64> contactId, std::optional<qint64> projectId,
                  const QString &subject, const QString &text);

// The studio's name as its settings give it.
QString studioName(Database &db, qint64 tenantId);

} // namespace KeldoraServer
