#pragma once

#include "Database.h"
#include "Handlers/Rows.h"

#include "KeldoraAPI/Schemas/Contact.h"

namespace KeldoraServer {

// The columns of a contact record, in the order `readContact` takes them, over a table named c.
inline constexpr char contactColumns[] =
    "c.id, c.name, c.partner_name, c.email, c.phone, c.address, c.source, c.tags, c.custom_fields, "
    "c.special_dates, c.tracking_consent, c.tracking_consent_at, c.created_at";

// Fills the contact fields of any record that carries them (the shared contact, the contact page)
// from the columns of `contactColumns`, the first at `first`.
template <class Record>
void readContact(const Database::Statement &row, int first, Record &contact)
{
    contact.id = row.integer(first);
    contact.name = row.text(first + 1);
    contact.partnerName = row.optionalText(first + 2);
    contact.email = row.optionalText(first + 3);
    contact.phone = row.optionalText(first + 4);
    contact.address = row.optionalText(first + 5);
    contact.source = row.optionalText(first + 6);
    contact.tags = storedJson<QList<QString>>(row.text(first + 7));
    contact.customFields = storedJson<Components::Schemas::CustomFieldValues>(row.text(first + 8));
    contact.specialDates = storedJson<QList<Components::Schemas::SpecialDatesPayload>>(row.text(first + 9));
    contact.emailTrackingConsent = row.boolean(first + 10);
    contact.emailTrackingConsentAt = storedDate(row.optionalText(first + 11));
    contact.createdAt = storedDate(row.text(first + 12));
}

} // namespace KeldoraServer
