#pragma once

#include "Caller.h"

#include <optional>

namespace Components::Schemas {
struct Dashboard;
}

namespace KeldoraServer {

class Database;

// The setup checklist of a workspace as the caller sees it: each step is done when the workspace's
// data shows it (a connected calendar, a first form, ...) or when someone ticked it by hand; whether
// the checklist is hidden and the welcome was seen is kept per user.
void fillOnboarding(Database &db, const Caller &caller, Components::Schemas::Dashboard &dashboard);

// Whether the database has a table of this name; `table` is always a literal of the handlers. Records
// that other parts of the service bring are counted only once their table is there.
bool hasTable(Database &db, const char *table);

} // namespace KeldoraServer
