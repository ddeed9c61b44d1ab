#include "BookedAmounts.h"

#include "Handlers/InvoiceMoney.h"

#include "KeldoraAPI/Schemas/InvoiceDetail.h"

namespace KeldoraServer {

namespace {

using Detail = Components::Schemas::InvoiceDetail;

BookedAmounts ownAmounts(const Detail &invoice)
{
    const qint64 deducted = invoice.grossCents - invoice.payableCents;
    const qint64 deductedNet = netFromGross(deducted, invoice.taxRate);
    return {.netCents = invoice.netCents - invoice.discountCents - deductedNet,
            .taxCents = invoice.taxCents - (deducted - deductedNet),
            .grossCents = invoice.payableCents};
}

} // namespace

QHash<qint64, BookedAmounts> bookedAmounts(const QList<Detail> &invoices)
{
    QHash<qint64, BookedAmounts> booked;
    for (const Detail &invoice : invoices)
        booked.insert(invoice.id, ownAmounts(invoice));
    for (const Detail &invoice : invoices) {
        if (invoice.kind != Detail::KindPayload::storno || !invoice.stornoOfId || !booked.contains(*invoice.stornoOfId))
            continue;
        const BookedAmounts reversed = booked.value(*invoice.stornoOfId);
        booked.insert(invoice.id, {.netCents = -reversed.netCents, .taxCents = -reversed.taxCents, .grossCents = -reversed.grossCents});
    }
    return booked;
}

} // namespace KeldoraServer
