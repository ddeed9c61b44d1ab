#pragma once

#include "UI/RemovedRecords.h"

namespace Keldora {

// How the source of removed records reads a record a view shows to learn whether it went: the read of
// one record of its kind (a project, a contact, a document, a message), whose 404 tells the source
// through the client. Kinds without such a read are followed by their views' own reads.
QCoro::Task<> probeRecord(Client &api, UI::RemovedRecords &removed, const UI::RecordRef &record);

} // namespace Keldora
