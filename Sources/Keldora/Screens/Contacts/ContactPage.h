#pragma once

// What a contact's page shows: the contacts.get result. Heavy; include it only in sources.
#include "KeldoraAPI/Operations/Contacts/ContactsGet.h"

#include "UI/InvoiceLine.h"

namespace Keldora {

struct ContactPage : Operations::ContactsGet::OutputOk::Body::JsonPayload::ResultPayload {};

// The contact's offers and invoices as lines, in the server's order.
QList<UI::InvoiceLine> invoiceLines(const ContactPage &page);

} // namespace Keldora
