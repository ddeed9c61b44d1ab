#include "DashboardAgenda.h"

#include "Assistant/ReaderZone.h"
#include "Database.h"
#include "Handlers/CalendarRecords.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/Rows.h"

#include "KeldoraAPI/Schemas/Dashboard.h"

#include <algorithm>
#include <vector>

namespace KeldoraServer {

namespace {

using Components::Schemas::Dashboard;
using Components::Schemas::DashboardAppointment;

constexpr int upcomingDays = 14;
constexpr int dueWithinDays = 7;
constexpr qint64 listedTasks = 20;
// The conflicts card lists at most this many overlaps, each pair once.
constexpr qint64 listedConflicts = 20;

// Whether a timed appointment begun before the first of the days counts on them: today's list holds
// what still runs, the coming days' list only a stay that fills the first of them whole (an evening
// appointment that runs over midnight belongs to its evening).
enum class BegunBefore { StillRunning, FillingTheFirstDay };

// The appointments on the reader's days [first, end), in order, each with its project and the project's
// contact. A timed one counts on the days it starts on and as `begun` says; an all-day one, kept from
// the studio's midnight to the one after its last day, on its calendar days, whatever the reader's zone.
QList<DashboardAppointment> appointmentsOnDays(Database &db, const Caller &caller, QDate first, QDate end,
                                               BegunBefore begun)
{
    auto rows = db.prepare(
        QByteArray(QByteArray("SELECT ") + appointmentColumns
                   + ", p.title, c.id, c.name FROM appointments a "
                     "LEFT JOIN projects p ON p.id = a.project_id "
                     "LEFT JOIN contacts c ON c.id = p.contact_id "
                     "WHERE a.tenant_id = ?1 AND CASE WHEN a.all_day THEN a.starts_at < ?4 AND a.ends_at > ?5 "
                     "ELSE a.starts_at < ?2 AND (a.starts_at >= ?3 OR (?7 AND a.ends_at > ?3) OR a.ends_at >= ?6) END "
                     "ORDER BY a.starts_at, a.id")
            .constData());
    rows.bind(1, caller.tenantId)
        .bind(2, storedInstant(ReaderZone::instant(end, QTime(0, 0))))
        .bind(3, storedInstant(ReaderZone::instant(first, QTime(0, 0))))
        .bind(4, storedInstant(studioInstant(end)))
        .bind(5, storedInstant(studioInstant(first)))
        .bind(6, storedInstant(ReaderZone::instant(first.addDays(1), QTime(0, 0))))
        .bind(7, begun == BegunBefore::StillRunning);
    // In the order of the reader's clock, where an all-day appointment opens its day.
    std::vector<std::pair<QDateTime, DashboardAppointment>> onClock;
    while (rows.step()) {
        DashboardAppointment appointment;
        readAppointment(rows, appointment);
        if (appointment.projectId) {
            Components::Schemas::ProjectWithContact project{
                {.id = *appointment.projectId, .title = rows.text(appointmentColumnCount)}};
            if (!rows.isNull(appointmentColumnCount + 1))
                project.contact = Components::Schemas::ContactRef{
                    {.id = rows.integer(appointmentColumnCount + 1), .name = rows.text(appointmentColumnCount + 2)}};
            appointment.project = project;
        }
        onClock.emplace_back(readerAppointmentTime(storedDate(rows.text(4)), appointment.allDay),
                             std::move(appointment));
    }
    std::stable_sort(onClock.begin(), onClock.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<DashboardAppointment> list;
    for (auto &[start, appointment] : onClock)
        list.append(std::move(appointment));
    return list;
}

QList<Dashboard::DueTasksPayloadPayload> dueTasks(Database &db, const Caller &caller, const QDateTime &until)
{
    auto rows = db.prepare(QByteArray(QByteArray("SELECT ") + taskColumns
                                      + ", p.title FROM tasks t LEFT JOIN projects p ON p.id = t.project_id "
                                        "WHERE t.tenant_id = ? AND t.status <> 'erledigt' AND t.due_at IS NOT NULL "
                                        "AND t.due_at < ? ORDER BY t.due_at, t.id LIMIT ?")
                               .constData());
    rows.bind(1, caller.tenantId).bind(2, storedInstant(until)).bind(3, listedTasks);
    QList<Dashboard::DueTasksPayloadPayload> list;
    while (rows.step()) {
        Dashboard::DueTasksPayloadPayload task;
        readTask(rows, task);
        if (task.projectId)
            task.project =
                Components::Schemas::ProjectRef{{.id = *task.projectId, .title = rows.text(taskColumnCount)}};
        list.append(task);
    }
    return list;
}

// The overlaps of appointments that still run today or later, at most as many as the card lists (the
// pairs of the earliest appointments), in the order the overlaps begin.
QList<Dashboard::ConflictsPayloadPayload> conflicts(Database &db, const Caller &caller, const QDateTime &from)
{
    struct Entry {
        QString title;
        QDateTime startsAt;
        bool allDay;
    };
    const auto entry = [&](qint64 id) {
        auto appointment = db.prepare("SELECT title, starts_at, all_day FROM appointments WHERE id = ?");
        appointment.bind(1, id);
        appointment.step();
        return Entry{appointment.text(0), storedDate(appointment.text(1)), appointment.boolean(2)};
    };
    std::vector<std::pair<QDateTime, Dashboard::ConflictsPayloadPayload>> found;
    for (const auto &[first, second] :
         appointmentConflicts(db, caller.tenantId, from, std::nullopt, true, listedConflicts)) {
        const Entry a = entry(first);
        const Entry b = entry(second);
        // The overlap begins with the later of the two on the reader's clock.
        const Entry &later =
            readerAppointmentTime(b.startsAt, b.allDay) > readerAppointmentTime(a.startsAt, a.allDay) ? b : a;
        found.emplace_back(
            readerAppointmentTime(later.startsAt, later.allDay),
            Dashboard::ConflictsPayloadPayload{.aId = first,
                                               .bId = second,
                                               .a = a.title,
                                               .b = b.title,
                                               .startsAt = sentAppointmentTime(later.startsAt, later.allDay),
                                               .allDay = later.allDay});
    }
    // In the order the overlaps begin, as the card reads them by their dates.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto &one, const auto &other) { return one.first < other.first; });
    QList<Dashboard::ConflictsPayloadPayload> list;
    for (auto &[begins, conflict] : found)
        list.append(std::move(conflict));
    return list;
}

} // namespace

void fillAgenda(Database &db, const Caller &caller, const QDateTime &now, Dashboard &dashboard)
{
    const QDate today = ReaderZone::day(now);
    const auto midnight = [today](int days) { return ReaderZone::instant(today.addDays(days), QTime(0, 0)); };
    dashboard.todayAppts = appointmentsOnDays(db, caller, today, today.addDays(1), BegunBefore::StillRunning);
    dashboard.upcomingAppts = appointmentsOnDays(db, caller, today.addDays(1), today.addDays(1 + upcomingDays),
                                                 BegunBefore::FillingTheFirstDay);
    dashboard.dueTasks = dueTasks(db, caller, midnight(1 + dueWithinDays));
    dashboard.conflicts = conflicts(db, caller, midnight(0));
}

} // namespace KeldoraServer
