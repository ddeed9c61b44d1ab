#pragma once

#include <QtGlobal>

namespace Components::Schemas {
struct InvoiceDetail;
}

namespace KeldoraKit {

// What is still owed on an offer or invoice, as the server counts its open sum and its exports: a
// finalised invoice (sent or not) that is neither paid nor cancelled nor a cancellation owes what is
// payable less what was paid, never below 0; a draft, an offer, a cancellation, a cancelled or a paid
// invoice owe nothing.
qint64 openCents(const Components::Schemas::InvoiceDetail &document);

} // namespace KeldoraKit
