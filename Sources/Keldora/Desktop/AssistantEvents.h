#pragma once

#include "Desktop/RecordEntities.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <optional>

namespace Keldora {
class SessionContext;
}

// The studio calendar for the desktop's assistants: its events as records, and creating, changing and
// deleting the studio's own appointments. Events of subscribed calendars can be read, not changed.
namespace Keldora::Desktop::AssistantEvents {

struct Attendee {
    QString id;
    QString name;
    friend bool operator==(const Attendee &, const Attendee &) = default;
};

// One event of the calendar; `id` is the source, a colon and the event's id ("crm:42").
struct EventRecord {
    QString id;
    QString title;
    QDateTime startDate;
    QDateTime endDate;
    bool isAllDay = false;
    std::optional<QString> note;
    std::optional<QString> location;
    QList<Attendee> attendees;

    // The number of the studio's own appointment ("crm:42" gives 42); none for other events.
    std::optional<qint64> appointmentId() const;
    // Title, and the start as "Fr., 7. März, 09:30" (`appointmentStart`).
    RecordDisplay display() const;
};

// The number of the own appointment an event id names; none for anything else.
std::optional<qint64> appointmentIdOf(const QString &eventId);

// The texts "startsAt" and "endsAt" of an appointment: day keys for an all-day one (its end never
// before its start), UTC instants to the second otherwise (without an end: one hour after the start).
std::pair<QString, QString> appointmentDates(const QDateTime &start, const std::optional<QDateTime> &end, bool allDay);

struct NewEvent {
    QString title;
    QDateTime startDate;
    std::optional<QDateTime> endDate;
    std::optional<QString> location;
    bool isAllDay = false;
    std::optional<QString> note;
};

struct EventChange {
    std::optional<QString> title;
    std::optional<QDateTime> startDate;
    std::optional<QDateTime> endDate;
    std::optional<bool> isAllDay;
    std::optional<QString> location;
};

// Asks the user before an appointment is deleted; true to go on.
using ConfirmDeletion = std::function<bool(const EventRecord &event)>;

QCoro::Task<QList<EventRecord>> events(SessionContext &model, int daysBack, int daysAhead);
QCoro::Task<QList<EventRecord>> eventsFor(SessionContext &model, QStringList ids);
QCoro::Task<QList<EventRecord>> eventsMatching(SessionContext &model, QString text);
QCoro::Task<QList<EventRecord>> suggestedEvents(SessionContext &model);

// Attendees are contacts: "contact:" and the contact's id. Identifiers that name no readable contact
// are left out; the found ones keep the identifier as given.
QCoro::Task<QList<Attendee>> attendeesFor(SessionContext &model, QStringList ids);
QCoro::Task<QList<Attendee>> attendeesMatching(SessionContext &model, QString text);
// The contact an attendee identifier names: "contact:" and a decimal number, nothing else.
std::optional<qint64> attendeeContactId(const QString &id);

QCoro::Task<EventRecord> createEvent(SessionContext &model, NewEvent event);
QCoro::Task<EventRecord> updateEvent(SessionContext &model, EventRecord event, EventChange change);
QCoro::Task<> deleteEvent(SessionContext &model, EventRecord event, ConfirmDeletion confirm);

} // namespace Keldora::Desktop::AssistantEvents
