#include "CalendarHandlers.h"

#include "ApiFailure.h"
#include "Handlers/CalendarRecords.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/Rows.h"
#include "Handlers/WorkflowRuns.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Appointments.h"
#include "KeldoraAPI/Operations/Calendar.h"

#include <QSet>

namespace KeldoraServer {

namespace {
namespace CalendarHandlers {

using namespace Operations;
using Components::Schemas::CalendarEvent;

constexpr qint64 defaultDurationSeconds = 3600;

// When an appointment begins and ends. An all-day appointment is sent as its first and last day and
// stored from the Berlin midnight of its first day to the one after its last day.
struct Span {
    QDateTime start;
    QDateTime end;
};

Span allDaySpan(const QString &startsAt, const std::optional<QString> &endsAt)
{
    const auto day = [](const QString &text) {
        if (const auto parsed = parsedDay(text))
            return *parsed;
        if (const auto instant = parsedInstant(text))
            return studioDay(*instant);
        throw ApiFailure::validation(QStringLiteral("Das Datum „%1“ ist ungültig.").arg(text));
    };
    const QDate first = day(startsAt);
    const QDate last = endsAt ? day(*endsAt) : first;
    if (last < first)
        throw ApiFailure::validation(QStringLiteral("Das Ende liegt vor dem Beginn."));
    return {studioInstant(first), studioInstant(last.addDays(1))};
}

Span timedSpan(const QString &startsAt, const std::optional<QString> &endsAt)
{
    const auto instant = [](const QString &text) {
        if (const auto parsed = parsedInstant(text))
            return *parsed;
        throw ApiFailure::validation(QStringLiteral("Der Zeitpunkt „%1“ ist ungültig.").arg(text));
    };
    const QDateTime start = instant(startsAt);
    const QDateTime end = endsAt ? instant(*endsAt) : start.addSecs(defaultDurationSeconds);
    if (end < start)
        throw ApiFailure::validation(QStringLiteral("Das Ende liegt vor dem Beginn."));
    return {start, end};
}

Span span(bool allDay, const QString &startsAt, const std::optional<QString> &endsAt)
{
    return allDay ? allDaySpan(startsAt, endsAt) : timedSpan(startsAt, endsAt);
}

QString requiredTitle(const QString &title)
{
    return requiredText(title, QStringLiteral("Bitte gib einen Titel an."));
}

std::optional<QString> filled(const std::optional<QString> &text)
{
    return text && !text->trimmed().isEmpty() ? text : std::nullopt;
}

// Throws unless the appointment belongs to the caller's workspace and to its own calendar: events of a
// connected calendar are changed there, not here.
void requireOwnAppointment(Database &db, const Caller &caller, qint64 id)
{
    auto row = db.prepare("SELECT source FROM appointments WHERE id = ? AND tenant_id = ?");
    row.bind(1, id).bind(2, caller.tenantId);
    if (!row.step())
        throw ApiFailure::notFound(QStringLiteral("Der Termin wurde nicht gefunden."), QStringLiteral("appointments"),
                                   id);
    if (row.text(0) != u"crm")
        throw ApiFailure(400, QStringLiteral("read_only"),
                         QStringLiteral("Termine aus verbundenen Kalendern lassen sich nur dort ändern."));
}

CalendarEvents::OutputOk::Body::JsonPayload events(Database &db, const Caller &caller,
                                                   const CalendarEvents::Input::Body::JsonPayload &params)
{
    const auto from = parsedInstant(params.from);
    const auto to = params.to ? parsedInstant(*params.to) : std::nullopt;
    if (!from || (params.to && !to))
        throw ApiFailure::badRequest(QStringLiteral("Der Zeitraum ist ungültig."));

    auto rows =
        db.prepare((QByteArray("SELECT ") + appointmentColumns
                    + ", p.title, COALESCE(pc.name, ac.name), f.name FROM appointments a "
                      "LEFT JOIN projects p ON p.id = a.project_id LEFT JOIN contacts pc ON pc.id = p.contact_id "
                      "LEFT JOIN contacts ac ON ac.id = a.contact_id LEFT JOIN calendar_feeds f ON f.id = a.feed_id "
                      "WHERE a.tenant_id = ?1 AND a.ends_at > ?2 AND (?3 IS NULL OR a.starts_at < ?3) "
                      "ORDER BY a.starts_at, a.id")
                       .constData());
    rows.bind(1, caller.tenantId).bind(2, storedInstant(*from));
    if (to)
        rows.bind(3, storedInstant(*to));
    else
        rows.bind(3, std::nullopt);

    CalendarEvents::OutputOk::Body::JsonPayload reply;
    while (rows.step()) {
        CalendarEvent event;
        readAppointment(rows, event);
        event.projectTitle = rows.optionalText(appointmentColumnCount);
        event.contactName = rows.optionalText(appointmentColumnCount + 1);
        event.feedName = rows.optionalText(appointmentColumnCount + 2);
        reply.result.events.append(std::move(event));
    }

    QSet<qint64> conflicting;
    for (const auto &[first, second] : appointmentConflicts(db, caller.tenantId, *from, to))
        conflicting << first << second;
    for (const CalendarEvent &event : reply.result.events) {
        if (conflicting.contains(event.id))
            reply.result.conflictIds.append(event.id);
    }
    return reply;
}

AppointmentsCreate::OutputOk::Body::JsonPayload create(Database &db, const Caller &caller,
                                                       const AppointmentsCreate::Input::Body::JsonPayload &params)
{
    if (params.projectId)
        requireProject(db, caller, *params.projectId);
    const bool allDay = params.allDay.value_or(false);
    const Span times = span(allDay, params.startsAt, params.endsAt);
    const QString now = storedNow();
    db.prepare("INSERT INTO appointments (tenant_id, project_id, title, kind, starts_at, ends_at, all_day, location, "
               "notes, created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, caller.tenantId)
        .bind(2, params.projectId)
        .bind(3, requiredTitle(params.title))
        .bind(4, params.kind ? KeldoraAPI::rawValue(*params.kind) : QStringLiteral("sonstiges"))
        .bind(5, storedInstant(times.start))
        .bind(6, storedInstant(times.end))
        .bind(7, allDay)
        .bind(8, filled(params.location))
        .bind(9, filled(params.notes))
        .bind(10, now)
        .bind(11, now)
        .run();
    return {};
}

// The editor sends the whole appointment but its notes and project: a field left out is cleared. An
// accepted overlap was accepted for the old times, so a move brings its warning back.
AppointmentsUpdate::OutputOk::Body::JsonPayload update(Database &db, const Caller &caller,
                                                       const AppointmentsUpdate::Input::Body::JsonPayload &params)
{
    requireOwnAppointment(db, caller, params.id);
    const bool allDay = params.allDay.value_or(false);
    const Span times = span(allDay, params.startsAt, params.endsAt);
    const QString start = storedInstant(times.start);
    const QString end = storedInstant(times.end);
    db.prepare("DELETE FROM appointment_conflict_acks WHERE (first_id = ?1 OR second_id = ?1) AND EXISTS "
               "(SELECT 1 FROM appointments WHERE id = ?1 AND (starts_at <> ?2 OR ends_at <> ?3))")
        .bind(1, params.id)
        .bind(2, start)
        .bind(3, end)
        .run();
    db.prepare("UPDATE appointments SET title = ?, kind = ?, starts_at = ?, ends_at = ?, all_day = ?, location = ?, "
               "updated_at = ? WHERE id = ?")
        .bind(1, requiredTitle(params.title))
        .bind(2, KeldoraAPI::rawValue(params.kind))
        .bind(3, start)
        .bind(4, end)
        .bind(5, allDay)
        .bind(6, filled(params.location))
        .bind(7, storedNow())
        .bind(8, params.id)
        .run();
    return {};
}

AppointmentsDelete::OutputOk::Body::JsonPayload remove(Database &db, const Caller &caller,
                                                       const AppointmentsDelete::Input::Body::JsonPayload &params)
{
    requireOwnAppointment(db, caller, params.id);
    // Deleting an appointment of a project that has not begun yet calls it off.
    auto calledOff =
        db.prepare("SELECT project_id FROM appointments WHERE id = ? AND project_id IS NOT NULL AND starts_at > ?");
    calledOff.bind(1, params.id).bind(2, storedNow());
    const std::optional<qint64> projectId = calledOff.step() ? std::optional(calledOff.integer(0)) : std::nullopt;
    db.prepare("DELETE FROM appointments WHERE id = ?").bind(1, params.id).run();
    if (projectId) {
        startWorkflows(db, caller.tenantId,
                       {.trigger = QStringLiteral("termin_abgesagt"),
                        .projectId = *projectId,
                        .details = {},
                        .origin = QStringLiteral("termin:%1").arg(params.id)});
    }
    return {};
}

// Accepting an overlap again is harmless: a second click before the dashboard reloads sends it twice.
AppointmentsAcknowledgeConflict::OutputOk::Body::JsonPayload
acknowledgeConflict(Database &db, const Caller &caller,
                    const AppointmentsAcknowledgeConflict::Input::Body::JsonPayload &params)
{
    if (params.appointmentAId == params.appointmentBId)
        throw ApiFailure::validation(QStringLiteral("Ein Termin kann sich nicht mit sich selbst überschneiden."));
    for (const qint64 id : {params.appointmentAId, params.appointmentBId})
        requireOwned(db, caller, "appointments", id, QStringLiteral("Der Termin wurde nicht gefunden."));
    db.prepare("INSERT OR IGNORE INTO appointment_conflict_acks (tenant_id, first_id, second_id, user_id, created_at) "
               "VALUES (?, ?, ?, ?, ?)")
        .bind(1, caller.tenantId)
        .bind(2, std::min(params.appointmentAId, params.appointmentBId))
        .bind(3, std::max(params.appointmentAId, params.appointmentBId))
        .bind(4, caller.userId)
        .bind(5, storedNow())
        .run();
    return {};
}

} // namespace CalendarHandlers
} // namespace

void addCalendarHandlers(RpcRegistry &registry)
{
    using namespace CalendarHandlers;
    registry.add(QStringLiteral("calendar.events"), &events);
    registry.add(QStringLiteral("appointments.create"), &create);
    registry.add(QStringLiteral("appointments.update"), &update);
    registry.add(QStringLiteral("appointments.delete"), &remove);
    registry.add(QStringLiteral("appointments.acknowledgeConflict"), &acknowledgeConflict);
}

} // namespace KeldoraServer
