#pragma once

#include <QString>

#include <optional>

namespace Components::Schemas {
struct Document;
}

namespace KeldoraServer {

class Database;
struct Caller;

// A document of the caller's workspace; not_found for any other.
Components::Schemas::Document requireDocument(Database &db, const Caller &caller, qint64 id);

// A contract for a project of the caller's workspace, made from one of the workspace's document
// templates (`templateId`) or else from the standard contract, its placeholders filled from the project.
// With `send` it goes to the project's contact at once with its signing link, which `validUntil`
// limits. Returns the new document's id.
qint64 createContract(Database &db, const Caller &caller, qint64 projectId, std::optional<qint64> templateId, bool send,
                      const std::optional<QString> &validUntil);

// Mails a contract of the caller's workspace to the project's contact with its signing link; a contract
// already signed, declined or withdrawn is refused.
void sendContract(Database &db, const Caller &caller, qint64 documentId, const std::optional<QString> &validUntil);

} // namespace KeldoraServer
