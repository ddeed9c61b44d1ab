#pragma once

#include "Caller.h"

#include <QDateTime>

namespace Components::Schemas {
struct Dashboard;
}

namespace KeldoraServer {

class Database;

// What the dashboard lists of the calendar and the task board, seen at `now` in the reader's days
// (`ReaderZone`):
// today's appointments, those of the next 14 days, the tasks due within a week or overdue, and the
// overlaps of appointments from today on that nobody has accepted.
void fillAgenda(Database &db, const Caller &caller, const QDateTime &now, Components::Schemas::Dashboard &dashboard);

} // namespace KeldoraServer
