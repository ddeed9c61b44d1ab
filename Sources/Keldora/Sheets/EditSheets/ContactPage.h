#pragma once

// What a contact's page shows and its edit sheet starts from: the contacts.get result. Heavy; include
// it only in sources.
#include "KeldoraAPI/Operations/Contacts/ContactsGet.h"

namespace Keldora {

struct ContactPage : Operations::ContactsGet::OutputOk::Body::JsonPayload::ResultPayload {};

} // namespace Keldora
