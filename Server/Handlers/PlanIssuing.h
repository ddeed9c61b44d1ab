#pragma once

#include "Caller.h"

namespace KeldoraServer {

class Database;

// Issues the plan invoices of `caller`'s studio whose day has come, when the studio lets its plans
// issue by themselves (the payment-plan setting "autoIssue"): each is finalised and mailed to the
// customer. Without that setting they wait as drafts for the studio to release them. A read never
// runs it: the server's clock does (DueWorkJob), and the acceptance that starts a plan, whose steps
// due at acceptance go out with it.
void issueDuePlanInvoices(Database &db, const Caller &caller);

} // namespace KeldoraServer
