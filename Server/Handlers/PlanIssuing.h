#pragma once

#include "Caller.h"

namespace KeldoraServer {

class Database;

// Issues the plan invoices whose day has come, when the studio lets its plans issue by themselves
// (the payment-plan setting "autoIssue"): each is finalised and mailed to the customer. Without
// that setting they wait as drafts for the studio to release them. The reads of offers and invoices
// run it first, so that a plan invoice goes out on the first read after its day.
void issueDuePlanInvoices(Database &db, const Caller &caller);

} // namespace KeldoraServer
