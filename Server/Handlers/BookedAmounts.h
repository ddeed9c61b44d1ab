#pragma once

#include <QtGlobal>

namespace Components::Schemas {
struct InvoiceDetail;
}

namespace KeldoraServer {

// What an invoice books in the accounts, so that each euro of a job is booked once: its own net,
// tax and gross, less the deposit invoices it deducts (their gross split at its rate). A deposit
// books itself; its final invoice books only what it bills beyond it. A cancellation books the
// negative of what the invoice it cancels booked.
struct BookedAmounts {
    qint64 netCents = 0;
    qint64 taxCents = 0;
    qint64 grossCents = 0;
};

// `cancelled` is the invoice a cancellation cancels, where known; without it a cancellation books
// its own amounts.
BookedAmounts bookedAmounts(const Components::Schemas::InvoiceDetail &invoice,
                            const Components::Schemas::InvoiceDetail *cancelled = nullptr);

} // namespace KeldoraServer
