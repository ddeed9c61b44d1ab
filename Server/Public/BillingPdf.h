#pragma once

#include <QByteArray>

namespace Components::Schemas {
struct Document;
struct InvoiceDetail;
} // namespace Components::Schemas

namespace KeldoraServer {

class Database;

// The PDF files that a studio's customers open: an offer or invoice with its lines, totals and
// payment details, and a contract with its signatures.
QByteArray invoicePdf(Database &db, qint64 tenantId, const Components::Schemas::InvoiceDetail &invoice);
QByteArray contractPdf(Database &db, qint64 tenantId, const Components::Schemas::Document &document);

} // namespace KeldoraServer
