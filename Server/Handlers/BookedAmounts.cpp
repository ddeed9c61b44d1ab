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

BookedAmounts bookedAmounts(const Detail &invoice, const Detail *cancelled)
{
    if (invoice.kind != Detail::KindPayload::storno || !cancelled)
        return ownAmounts(invoice);
    const BookedAmounts reversed = ownAmounts(*cancelled);
    return {.netCents = -reversed.netCents, .taxCents = -reversed.taxCents, .grossCents = -reversed.grossCents};
}

} // namespace KeldoraServer
