#pragma once

#include "KeldoraAPI/Schemas/InvoiceDetail.h"

#include <QString>

namespace KeldoraServer {

// What an invoice names before it gets its number (§ 14 Abs. 4 UStG): its recipient with a postal
// address (Nr. 1) and, for a service rendered, the day of it (Nr. 6).

// What a postal address lacks for an invoice to name it: nothing, all of it, the street, or the
// postal code with the place.
enum class AddressGap { none, all, street, place };

// The address is free text, a part to a line or between commas. The place is the part with a postal
// code of four or five digits before the place's name ("04109 Leipzig", "A-1010 Wien"), or else a part
// after the first with a code of another form and a word ("London SW1A 2AA"); the street is any other
// part with a word, or the words before the postal code in the place's part.
AddressGap addressGap(const QString &address);

// Refuses to number an invoice that names no recipient, no full address of it, or, where it bills a
// service rendered, no service date. A deposit bills a service still to come and needs no day; a
// cancellation repeats the recipient and day of the invoice it cancels and is never refused.
void requireRecipientAndServiceDate(const Components::Schemas::InvoiceDetail &invoice);

} // namespace KeldoraServer
