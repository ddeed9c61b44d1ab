#pragma once

#include "Caller.h"

#include "KeldoraAPI/Schemas/InvoiceDetail.h"

#include <QString>

namespace KeldoraServer {

class Database;

// Tells the studio's notification bell that the server's clock could not number `invoice`, the plan's
// step `stepLabel`, for `reason` (the refusal's German text): once for each draft and reason, however
// often the clock tries again; a reason the bell has not told of for this draft tells anew.
void noteUnnumberedPlanInvoice(Database &db, const Caller &caller, const Components::Schemas::InvoiceDetail &invoice,
                               const QString &stepLabel, const QString &reason);

} // namespace KeldoraServer
