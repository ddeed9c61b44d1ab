#pragma once

#include "Caller.h"

namespace Components::Schemas {
struct Dashboard;
}

namespace KeldoraServer {

class Database;

// The setup checklist of a workspace as the caller sees it: each step is done when the workspace's
// data shows it (a connected calendar, a first form, ...) or when someone ticked it by hand; the
// checklist is hidden for the whole workspace, the welcome is seen by each user.
void fillOnboarding(Database &db, const Caller &caller, Components::Schemas::Dashboard &dashboard);

} // namespace KeldoraServer
