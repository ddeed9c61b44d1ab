#pragma once

#include <QList>

namespace KeldoraServer {

class Database;

// The studio's calendar around today: appointments of every kind, some all-day, most with a project, a
// connected private calendar and a holiday calendar, overlaps (one of them accepted), and its task
// board and checklists. The ids name the workspace's demo people, contacts and projects in their
// seeding order.
void seedDemoCalendar(Database &db, qint64 tenant, const QList<qint64> &userIds, const QList<qint64> &contactIds,
                      const QList<qint64> &projectIds);
// A few appointments and tasks of the owner's second workspace.
void seedLinkedWorkspaceCalendar(Database &db, qint64 tenant, qint64 owner, const QList<qint64> &projectIds);

} // namespace KeldoraServer
