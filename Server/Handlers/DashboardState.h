#pragma once

#include "Caller.h"

#include <QString>

namespace Components::Schemas {
struct DashboardState;
}

namespace KeldoraServer {

class Database;

// Each user keeps dashboards of their own: a widget grid "Übersicht" that is the default and cannot
// be deleted, and a statistics dashboard, both made with the user; one of them is the active one.

// The caller's dashboards, the active one and its stored layout (the default layout when none is stored).
Components::Schemas::DashboardState dashboardState(Database &db, const Caller &caller);
// The kind ("grid" or "statistik") of one of the caller's dashboards; not_found for any other id.
QString requireDashboard(Database &db, const Caller &caller, qint64 id);

} // namespace KeldoraServer
