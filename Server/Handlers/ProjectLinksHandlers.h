#pragma once

#include "KeldoraAPI/Schemas/ServicePackage.h"

namespace KeldoraServer {

class Database;
class RpcRegistry;

// Books a catalogue package onto a project: a row of its own, its price added to the project's.
void bookPackage(Database &db, qint64 projectId, const Components::Schemas::ServicePackage &package);
// A project's package is the first catalogue package booked on it, or none.
void refreshProjectPackage(Database &db, qint64 projectId);

// What hangs on a project by a row of its own: booked packages, further people and files.
void addProjectLinksHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
