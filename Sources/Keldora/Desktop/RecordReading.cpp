#include "Desktop/RecordReading.h"

#include "UI/Format.h"

namespace Keldora::Desktop {

AppointmentEntity appointmentEntity(const Components::Schemas::CalendarEvent &event)
{
    return {.id = event.source + u':' + QString::number(event.id),
            .title = event.title,
            .startsAt = event.startsAt,
            .endsAt = event.endsAt,
            .allDay = event.allDay,
            .location = event.location,
            .contactName = event.contactName,
            .projectId = event.projectId};
}

InvoiceEntity invoiceEntity(const Components::Schemas::InvoiceDetail &document, bool offer)
{
    return {.id = document.id,
            .number = document.number,
            .kind = offer ? InvoiceEntity::offerKind : InvoiceEntity::invoiceKind,
            .billingName = document.billingName,
            .amount = UI::Format::price(document.payableCents),
            .issueDate = document.issueDate};
}

} // namespace Keldora::Desktop
