#pragma once

#include <QString>

namespace KeldoraServer {

class Database;

// What the platform console shows of the demo: a blocked and a terminated workspace beside the
// studio's, past sign-ins of the studio's people, error reports, the operators' audit log and
// deletion requests open and done. `passwordHash` is the demo password's.
void seedDemoPlatform(Database &db, const QString &passwordHash);

} // namespace KeldoraServer
