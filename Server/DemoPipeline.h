#pragma once

#include <QList>

namespace KeldoraServer {

class Database;

// The studio's project pipeline beyond the first demo projects: current inquiries, offers and
// bookings in every stage and category (lost ones with their reason), last year's finished work,
// and what the project pages show of them (booked packages, further people, custom field values,
// notes, files and the history of each project). `contactIds` and `projectIds` are the workspace's
// first demo contacts and projects in their seeding order; the new ones are added after them.
void seedDemoPipeline(Database &db, qint64 studio, const QList<qint64> &contactIds, const QList<qint64> &projectIds);

} // namespace KeldoraServer
