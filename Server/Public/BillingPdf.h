#pragma once

#include <QByteArray>

namespace Components::Schemas {
struct Document;
} // namespace Components::Schemas

namespace KeldoraServer {

class Database;
struct IssuedForm;

// The PDF files that a studio's customers open: an offer or invoice with its lines, totals and
// payment details as it was issued (its issued form alone), and a contract with its signatures.
QByteArray invoicePdf(const IssuedForm &form);
QByteArray contractPdf(Database &db, qint64 tenantId, const Components::Schemas::Document &document);

} // namespace KeldoraServer
