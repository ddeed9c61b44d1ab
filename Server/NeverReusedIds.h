#pragma once

#include <QString>

namespace KeldoraServer {

class Database;

// Record ids are never handed out twice: every table's own `id INTEGER PRIMARY KEY` counts up with
// AUTOINCREMENT, so that the id of a deleted record (kept somewhere as a selection, a cache entry or
// a queued write) never names a new one. A table that does not yet (made before this rule, or by a
// step that forgot it) is rebuilt with the same columns, rows, indexes and triggers. Runs at
// start-up, after the migrations, outside any transaction.
void keepIdsNeverReused(Database &db);

// `sql` with AUTOINCREMENT added to each `id INTEGER PRIMARY KEY` that lacks it: the migrations make
// their tables under the rule at once, so that a new database has nothing to rebuild.
QString withIdsNeverReused(QString sql);

} // namespace KeldoraServer
