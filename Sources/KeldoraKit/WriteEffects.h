#pragma once

#include "ChangeSet.h"

#include <QString>

namespace KeldoraKit {

// What a successful call of `operation` ("invoices.recordPayment" or "invoices_recordPayment")
// changed on the server: nothing for a read or a check, the kind of its tag for most writes, and the
// kinds the server changes beside it for the few that reach further (a payment that starts the
// workspace's automations, a merge of projects, an import). A name without a tag (an upload's path)
// changed everything.
ChangeSet changedBy(const QString &operation);

// What an import changed when its outcome says it created something: its contacts and projects with
// their tasks, notes and mail, the automations their projects started, and the remembered mapping.
ChangeSet changedByImport();

} // namespace KeldoraKit
