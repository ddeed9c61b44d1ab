#pragma once

#include <QList>

namespace KeldoraServer {

class Database;

// What the studio's account and team panes show: the people's devices and last sign-ins, their
// notification preferences, an open invitation and
// the progress of the setup checklist. `people` are the owner, the admin and the member.
void seedDemoAccounts(Database &db, qint64 studio, const QList<qint64> &people);

} // namespace KeldoraServer
