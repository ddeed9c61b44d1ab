#pragma once

#include <QString>

namespace Components::Schemas {
struct InvoiceDetail;
}

namespace KeldoraServer {

// What every export writes of an offer or invoice, by one rule: "Storno" for a cancellation,
// "storniert", "bezahlt", "teilbezahlt"; an offer's own state ("entwurf", "gesendet", "angenommen",
// ...); an invoice without a number "entwurf", a finalised one "überfällig" or "offen".
QString documentStatus(const Components::Schemas::InvoiceDetail &document);

// The customer it names: as finalised, else its contact's name; empty for none.
QString recipientName(const Components::Schemas::InvoiceDetail &document);

// Outside text (a contact's name, a project's title) for a cell of a CSV file: control characters
// other than tab and line ends (NUL, ESC, DEL and the like) are left out, and a text that a
// spreadsheet would take for a formula ("=", "+", "-", "@", a tab or a carriage return first) is
// led by an apostrophe, so that it stays text.
QString spreadsheetText(const QString &text);

} // namespace KeldoraServer
