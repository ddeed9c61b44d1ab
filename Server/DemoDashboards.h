#pragma once

#include <QList>

namespace KeldoraServer {

class Database;

// The owner's dashboards: her overview with two widgets side by side, the statistics dashboard and a
// grid of her own for the wedding season; she has seen the welcome of the setup checklist. Everyone
// has the overview and the statistics dashboard from the start.
void seedDemoDashboards(Database &db, qint64 studio, qint64 owner);

} // namespace KeldoraServer
