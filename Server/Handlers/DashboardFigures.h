#pragma once

#include "Caller.h"

#include <QDateTime>

namespace Components::Schemas {
struct Dashboard;
}

namespace KeldoraServer {

class Database;

// The dashboard's figures, counted from the workspace's projects and tasks as they stand: the key
// figures, the tasks by status and by their project's category, the new inquiries and the inquiries
// of the last twelve months for the overview, the contracts waiting for a signature, and the labels of
// the categories.
void fillFigures(Database &db, const Caller &caller, const QDateTime &now, Components::Schemas::Dashboard &dashboard);

} // namespace KeldoraServer
