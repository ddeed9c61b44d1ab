#pragma once

#include "Caller.h"

#include "KeldoraAPI/Schemas/Settings.h"

#include <QString>

#include <optional>

namespace KeldoraServer {

class Database;

// The workspace's catalogue as the projects operations check and offer it: pipeline stages,
// categories, lost reasons and the service packages of its settings.

// The kind of the stage with this key ("offen", ..., "verloren"); a validation refusal when the
// workspace has no such stage.
QString requireStageKind(Database &db, const Caller &caller, const QString &key);
// The key of the first stage of the kind "offen", where new projects start.
QString firstStage(Database &db, const Caller &caller);
// A validation refusal unless the workspace has a category with this key.
void requireCategory(Database &db, const Caller &caller, const QString &key);
// A validation refusal unless the workspace has a lost reason with this key.
void requireLostReason(Database &db, const Caller &caller, const QString &key);

// The workspace's settings document; nothing when it has none.
std::optional<Components::Schemas::Settings> workspaceSettings(Database &db, qint64 tenantId);
QList<Components::Schemas::ServicePackage> servicePackages(Database &db, qint64 tenantId);
// The catalogue package with this id; not_found when the workspace offers none.
Components::Schemas::ServicePackage requirePackage(Database &db, const Caller &caller, qint64 id);

} // namespace KeldoraServer
