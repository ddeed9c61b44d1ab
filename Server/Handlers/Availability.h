#pragma once

#include "Handlers/Rows.h"

#include "KeldoraAPI/Schemas/Availability.h"
#include "KeldoraAPI/Schemas/BookingType.h"

#include <QDateTime>
#include <QList>

namespace KeldoraServer {

class Database;

// A weekly availability as the studio keeps it, checked: weekday keys "0" (Sunday) to "6", windows
// "HH:MM" to a later "HH:MM", sensible notice, reach and grid. A validation refusal otherwise.
Components::Schemas::Availability checkedAvailability(Components::Schemas::Availability availability);

// The same for a request's own availability record, which has the stored form's shape.
template <class Request>
Components::Schemas::Availability requireAvailability(const Request &request)
{
    return checkedAvailability(storedJson<Components::Schemas::Availability>(jsonColumn(request)));
}

// The starts of the free slots of a booking type from `now` on: on its availability's grid, after the
// notice, within its reach, and clear (with the type's buffers) of every entry of the workspace's
// calendar, its connected calendars included. At most `limit` slots.
QList<QDateTime> freeSlots(Database &db, qint64 tenantId, const Components::Schemas::BookingType &type,
                           const Components::Schemas::Availability &availability, const QDateTime &now, int limit);

} // namespace KeldoraServer
