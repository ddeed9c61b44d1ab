#pragma once

#include <QList>

namespace KeldoraServer {

class Database;

// The studio's automations, active and switched off, with runs in every state: waiting until a time,
// paused after the client's answer, finished, stopped and failed. The ids name the workspace's demo
// projects in their seeding order.
void seedDemoWorkflows(Database &db, qint64 tenant, const QList<qint64> &projectIds);

} // namespace KeldoraServer
