#pragma once

#include <QtGlobal>

namespace KeldoraServer {

class Database;

// The studio's offers, invoices, payment plans, products and contracts, following its projects
// through the pipeline: draft and sent offers (one with an expired validity, some with a payment
// plan), accepted offers with their deposit and final invoices, invoices paid, partly paid, overdue,
// in instalments (one moved by agreement) and cancelled, and contracts in every signing state.
void seedDemoBilling(Database &db, qint64 studio);

} // namespace KeldoraServer
