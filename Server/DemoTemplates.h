#pragma once

#include <QList>

namespace KeldoraServer {

class Database;

// The e-mail templates of a workspace, with placeholders for its contacts and projects; the keys are
// those its automations name.
void seedEmailTemplates(Database &db, qint64 tenant);

// The studio's contract and offer documents, its withdrawal setting, web forms with submissions, and
// questionnaires with the copies sent in its projects (prepared, sent, opened and answered). The ids
// name the workspace's demo contacts and projects in their seeding order.
void seedTemplateLibrary(Database &db, qint64 tenant, const QList<qint64> &contactIds, const QList<qint64> &projectIds);

} // namespace KeldoraServer
