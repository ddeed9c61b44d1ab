#pragma once

#include "Caller.h"

#include <QList>
#include <QString>

namespace KeldoraServer {

class Database;
class ImportRow;
class RpcRegistry;

// Each makes one record of an imported row and answers whether it did; a row that holds nothing to
// make a record of, or only a record the workspace has already, answers false. A refusal of the
// operations it runs (ApiFailure) leaves the row to the caller.

// A contact through "contacts.create", with its own fields; a contact whose e-mail address the
// workspace knows already is not made twice.
bool importContact(Database &db, const RpcRegistry &registry, const Caller &caller, const ImportRow &row);
// A project through "projects.create", for the contact named by e-mail address or name (made when the
// workspace has none), in the stage and category the row names where the workspace has them.
bool importProject(Database &db, const RpcRegistry &registry, const Caller &caller, const ImportRow &row);
// A service package of the studio's catalogue; a name the catalogue holds already is not added twice.
bool importService(Database &db, const Caller &caller, const ImportRow &row);

// The keys of the workspace's own fields of "contact" or "project".
QList<QString> customFieldKeys(Database &db, const Caller &caller, const char *entity);

} // namespace KeldoraServer
