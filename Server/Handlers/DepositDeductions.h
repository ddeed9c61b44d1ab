#pragma once

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace Components::Schemas {
struct InvoiceDetail;
}
namespace KeldoraAPI {
class JSONValue;
}

namespace KeldoraServer {

class Database;
struct Caller;

// The deposit invoices a final invoice deducts, each with its own net, tax and gross (§ 14 Abs. 5
// UStG: the final invoice takes each deposit off with the tax that deposit stated), as its deposit
// snapshot keeps them: fixed when the final invoice is finalised, and copied into its cancellation,
// which gives each of them back.

struct DeductedDeposit {
    QString number;
    std::optional<QDate> issued;
    qint64 taxRate = 0;
    qint64 netCents = 0;
    qint64 taxCents = 0;
    qint64 grossCents = 0;
};

// The snapshot that keeps these deposit invoices (with their amounts as derived) as what a final
// invoice deducts: {"anzahlungen": [{"id", "number", "issueDate", "taxRate", "netCents", "taxCents",
// "grossCents"}], "summeCents"}.
KeldoraAPI::JSONValue deductionSnapshot(const QList<Components::Schemas::InvoiceDetail> &deposits);

// What the invoice deducts by its snapshot, each amount signed as it lowers this invoice: a final
// invoice's deposits as they are, a cancellation's negated; nothing for any other invoice or a
// snapshot of another form. A deposit that an older snapshot keeps only with its gross is split at the
// invoice's rate.
QList<DeductedDeposit> deductedDeposits(const Components::Schemas::InvoiceDetail &invoice);
// Their gross together; 0 when there are none.
qint64 deductedGross(const Components::Schemas::InvoiceDetail &invoice);
// Whether the snapshot holds a fixed deduction (that of a finalised final invoice or its cancellation).
bool holdsDeduction(const KeldoraAPI::JSONValue &snapshot);
// Refuses to cancel a deposit invoice that a numbered final invoice, not cancelled, deducts: that one
// is cancelled first, or the deposit would be billed again with nothing taking it off.
void requireNotDeducted(Database &db, const Caller &caller, const Components::Schemas::InvoiceDetail &deposit);

} // namespace KeldoraServer
