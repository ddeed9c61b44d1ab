#pragma once

#include "KeldoraAPI/Schemas/Settings.h"

#include <QString>

namespace KeldoraServer {

class Database;
struct Caller;

using MailAccount = Components::Schemas::Settings::EmailAccountsPayloadPayload;

// The mail account of the caller's workspace with this id; not_found otherwise.
MailAccount requireMailAccount(Database &db, const Caller &caller, qint64 id);
// The names under which an account's passwords are kept (see WorkspaceSecrets).
QString smtpSecretName(qint64 accountId);
QString imapSecretName(qint64 accountId);

} // namespace KeldoraServer
