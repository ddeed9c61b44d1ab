#include "Desktop/AssistantEvents.h"

#include "ApplicationModel/AppModel.h"
#include "Desktop/EntityQueries.h"
#include "Desktop/IntentFrame.h"
#include "Desktop/RecordFetchers.h"
#include "Desktop/RecordReading.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Appointments.h"
#include "KeldoraKit/CalendarMath.h"

#include <QRegularExpression>

#include <algorithm>

namespace Keldora::Desktop::AssistantEvents {
namespace {

using CalendarEvent = Components::Schemas::CalendarEvent;
using KeldoraKit::CalendarMath::localMoment;

constexpr qint64 secondsPerDay = 86400;
const QString ownSource = QStringLiteral("crm");

EventRecord eventRecord(const CalendarEvent &event)
{
    EventRecord record{.id = event.source + u':' + QString::number(event.id),
                       .title = event.title,
                       .startDate = localMoment(event.startsAt, event.allDay),
                       .endDate = localMoment(event.endsAt, event.allDay),
                       .isAllDay = event.allDay,
                       .note = event.notes,
                       .location = event.location && !event.location->isEmpty() ? event.location : std::nullopt,
                       .attendees = {}};
    if (event.contactName)
        record.attendees.append({record.id + QStringLiteral(":contact"), *event.contactName});
    return record;
}

// The studio's own appointments from a day before `around` to two days after it, in the server's order.
QCoro::Task<QList<CalendarEvent>> ownEvents(AppModel &model, const QDateTime &around)
{
    auto events = co_await calendarEvents(model, KeldoraKit::CalendarMath::instantText(around.addDays(-1)),
                                          KeldoraKit::CalendarMath::instantText(around.addDays(2)));
    events.removeIf([](const CalendarEvent &event) { return event.source != ownSource; });
    co_return events;
}

QCoro::Task<std::optional<CalendarEvent>> ownEvent(AppModel &model, qint64 appointmentId, const QDateTime &around)
{
    const auto events = co_await ownEvents(model, around);
    const auto found = std::ranges::find(events, appointmentId, &CalendarEvent::id);
    co_return found != events.end() ? std::optional(*found) : std::nullopt;
}

// Where `event` ends when it starts at `start` and the change names no end. An all-day event that stays
// all-day keeps its number of days: its record ends at the midnight after its last day, and the
// appointment's end names the last day itself. Any other keeps its length.
QDateTime keptEnd(const EventRecord &event, const QDateTime &start, bool allDay)
{
    using KeldoraKit::CalendarMath::addDays;
    if (event.isAllDay && allDay) {
        const QDate first = event.startDate.date();
        const qint64 laterDays = std::max<qint64>(0, first.daysTo(addDays(event.endDate, -1).date()));
        return addDays(start, laterDays);
    }
    return start.addSecs(std::max<qint64>(0, event.startDate.secsTo(event.endDate)));
}

template <class Payload>
typename Payload::KindPayload sameKind(CalendarEvent::KindPayload kind)
{
    return KeldoraAPI::fromRawValue<typename Payload::KindPayload>(KeldoraAPI::rawValue(kind))
        .value_or(Payload::KindPayload::sonstiges);
}

} // namespace

std::optional<qint64> appointmentIdOf(const QString &eventId)
{
    const QStringList pieces = eventId.split(u':', Qt::SkipEmptyParts);
    if (pieces.size() != 2 || pieces.first() != ownSource)
        return std::nullopt;
    bool ok = false;
    const qint64 id = pieces.last().toLongLong(&ok);
    return ok ? std::optional(id) : std::nullopt;
}

std::optional<qint64> EventRecord::appointmentId() const
{
    return appointmentIdOf(id);
}

RecordDisplay EventRecord::display() const
{
    return {title, appointmentStart(startDate, isAllDay), QStringLiteral("x-office-calendar")};
}

std::pair<QString, QString> appointmentDates(const QDateTime &start, const std::optional<QDateTime> &end, bool allDay)
{
    using KeldoraKit::CalendarMath::dayKey;
    if (allDay)
        return {dayKey(start), dayKey(end && *end > start ? *end : start)};
    return {KeldoraKit::CalendarMath::instantText(start),
            KeldoraKit::CalendarMath::instantText(end.value_or(start.addSecs(3600)))};
}

QCoro::Task<QList<EventRecord>> events(AppModel &model, int daysBack, int daysAhead)
{
    const auto [from, to] = RecordFetchers::appointmentWindow(QDateTime::currentDateTime(), daysBack, daysAhead);
    auto fetched = co_await calendarEvents(model, from, to);
    sortByStart(fetched);
    QList<EventRecord> records;
    for (const CalendarEvent &event : fetched)
        records.append(eventRecord(event));
    co_return records;
}

QCoro::Task<QList<EventRecord>> eventsFor(AppModel &model, QStringList ids)
{
    auto records = co_await events(model, 365, 365);
    records.removeIf([&ids](const EventRecord &record) { return !ids.contains(record.id); });
    co_return records;
}

QCoro::Task<QList<EventRecord>> eventsMatching(AppModel &model, QString text)
{
    auto records = co_await events(model, 30, 180);
    records.removeIf([&text](const EventRecord &record) { return !EntityQueries::containsText(record.title, text); });
    co_return records;
}

QCoro::Task<QList<EventRecord>> suggestedEvents(AppModel &model)
{
    auto records = co_await events(model, 0, 60);
    co_return EntityQueries::firstSuggestions(std::move(records));
}

std::optional<qint64> attendeeContactId(const QString &id)
{
    static const QRegularExpression number(QStringLiteral("^[+-]?[0-9]+$"));
    const QString prefix = QStringLiteral("contact:");
    if (!id.startsWith(prefix) || !number.match(id.mid(prefix.size())).hasMatch())
        return std::nullopt;
    bool ok = false;
    const qint64 contact = id.mid(prefix.size()).toLongLong(&ok);
    return ok ? std::optional(contact) : std::nullopt;
}

QCoro::Task<QList<Attendee>> attendeesFor(AppModel &model, QStringList ids)
{
    co_await signedInModel(model);
    QList<Attendee> attendees;
    for (const QString &id : ids) {
        const auto contact = attendeeContactId(id);
        if (!contact)
            continue;
        for (const ContactEntity &found : co_await EntityQueries::contactsFor(model, QList<qint64>(1, *contact)))
            attendees.append({id, found.name});
    }
    co_return attendees;
}

QCoro::Task<QList<Attendee>> attendeesMatching(AppModel &model, QString text)
{
    QList<Attendee> attendees;
    for (const ContactEntity &contact :
         co_await RecordFetchers::contacts(model, std::move(text), EntityQueries::suggestionCount))
        attendees.append({QStringLiteral("contact:") + QString::number(contact.id), contact.name});
    co_return attendees;
}

QCoro::Task<EventRecord> createEvent(AppModel &model, NewEvent event)
{
    AppModel *signedIn = co_await signedInModel(model);
    const auto [startsAt, endsAt] = appointmentDates(event.startDate, event.endDate, event.isAllDay);
    using Create = Operations::AppointmentsCreate::InputBody::JsonPayload;
    Operations::AppointmentsCreate::Input input;
    input.body.payload = Create{.title = event.title,
                                .kind = Create::KindPayload::sonstiges,
                                .allDay = event.isAllDay,
                                .startsAt = startsAt,
                                .endsAt = endsAt,
                                .location = event.location,
                                .notes = event.note,
                                .projectId = std::nullopt};
    auto creating = signedIn->api().appointmentsCreate(std::move(input));
    (co_await std::move(creating)).ok();

    // The reply names no id: the newest own appointment of that title near the start is the new one.
    const QString title = event.title.normalized(QString::NormalizationForm_C);
    std::optional<CalendarEvent> created;
    for (const CalendarEvent &candidate : co_await ownEvents(*signedIn, event.startDate)) {
        const bool sameTitle = candidate.title.normalized(QString::NormalizationForm_C) == title;
        const bool near = std::abs(candidate.startsAt.secsTo(event.startDate)) < secondsPerDay;
        if (sameTitle && near && (!created || candidate.id > created->id))
            created = candidate;
    }
    if (!created)
        throw IntentFailure(QStringLiteral("Der Termin wurde angelegt, konnte aber nicht geladen werden."));
    co_return eventRecord(*created);
}

QCoro::Task<EventRecord> updateEvent(AppModel &model, EventRecord event, EventChange change)
{
    const std::optional<qint64> appointmentId = event.appointmentId();
    if (!appointmentId)
        throw IntentFailure(QStringLiteral("Termine aus abonnierten Kalendern lassen sich in keldora nicht ändern."));
    AppModel *signedIn = co_await signedInModel(model);

    const bool allDay = change.isAllDay.value_or(event.isAllDay);
    const QDateTime start = change.startDate.value_or(event.startDate);
    const QDateTime end = change.endDate.value_or(keptEnd(event, start, allDay));
    const auto [startsAt, endsAt] = appointmentDates(start, end, allDay);
    const std::optional<QString> location = change.location ? change.location : event.location;

    // The event record does not carry the appointment's kind; it is read now, so that a change made
    // here keeps it.
    const auto current = co_await ownEvent(*signedIn, *appointmentId, event.startDate);
    if (!current)
        throw IntentFailure(
            QStringLiteral("Der Termin wurde nicht gefunden. Vielleicht wurde er inzwischen gelöscht."));

    using Update = Operations::AppointmentsUpdate::InputBody::JsonPayload;
    Operations::AppointmentsUpdate::Input input;
    input.body.payload = Update{.id = *appointmentId,
                                .title = change.title.value_or(event.title),
                                .kind = sameKind<Update>(current->kind),
                                .allDay = allDay,
                                .startsAt = startsAt,
                                .endsAt = endsAt,
                                .location = location};
    auto updating = signedIn->api().appointmentsUpdate(std::move(input));
    (co_await std::move(updating)).ok();

    const auto changed = co_await ownEvent(*signedIn, *appointmentId, start);
    co_return changed ? eventRecord(*changed) : event;
}

QCoro::Task<> deleteEvent(AppModel &model, EventRecord event, ConfirmDeletion confirm)
{
    const std::optional<qint64> appointmentId = event.appointmentId();
    if (!appointmentId)
        throw IntentFailure(QStringLiteral("Termine aus abonnierten Kalendern lassen sich in keldora nicht löschen."));
    AppModel *signedIn = co_await signedInModel(model);
    if (!confirm(event))
        throw IntentFailure(QStringLiteral("Der Termin wurde nicht gelöscht."));
    Operations::AppointmentsDelete::Input input;
    input.body.payload = {.id = *appointmentId};
    auto deleting = signedIn->api().appointmentsDelete(std::move(input));
    (co_await std::move(deleting)).ok();
}

} // namespace Keldora::Desktop::AssistantEvents
