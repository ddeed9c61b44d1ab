#include "CalendarRows.h"

#include "Database.h"
#include "Handlers/Rows.h"

#include <QTimeZone>

namespace KeldoraServer {

const QTimeZone &studioZone()
{
    static const QTimeZone zone("Europe/Berlin");
    return zone;
}

QDateTime studioInstant(QDate day, QTime time)
{
    return QDateTime(day, time, studioZone()).toUTC();
}

QDate studioDay(const QDateTime &instant)
{
    return instant.toTimeZone(studioZone()).date();
}

QDate studioToday()
{
    return studioDay(QDateTime::currentDateTimeUtc());
}

QDateTime calendarDate(QDate day)
{
    return QDateTime(day, QTime(0, 0), QTimeZone::utc());
}

QDate calendarDay(const QDateTime &value)
{
    return value.toUTC().date();
}

QDateTime sentAppointmentTime(const QDateTime &stored, bool allDay)
{
    return allDay ? calendarDate(studioDay(stored)) : stored;
}

QDateTime dateOnlyInstant(QDate day)
{
    return studioInstant(day, QTime(12, 0));
}

std::optional<QDateTime> parsedInstant(const QString &text)
{
    const QDateTime instant = storedDate(text);
    return instant.isValid() ? std::optional(instant) : std::nullopt;
}

std::optional<QDate> parsedDay(const QString &text)
{
    const QDate day = QDate::fromString(text, Qt::ISODate);
    return day.isValid() && text.size() == 10 ? std::optional(day) : std::nullopt;
}

QList<std::pair<qint64, qint64>> appointmentConflicts(Database &db, qint64 tenantId, const QDateTime &from,
                                                      const std::optional<QDateTime> &to, bool bothFrom,
                                                      std::optional<qint64> limit)
{
    auto rows = db.prepare(
        "SELECT a.id, b.id FROM appointments a JOIN appointments b "
        "ON b.tenant_id = a.tenant_id AND a.id < b.id AND a.starts_at < b.ends_at AND b.starts_at < a.ends_at "
        "WHERE a.tenant_id = ?1 AND (a.source = 'crm' OR b.source = 'crm') "
        "AND ((a.ends_at > ?2 AND (?3 IS NULL OR a.starts_at < ?3)) OR (b.ends_at > ?2 AND (?3 IS NULL OR b.starts_at < ?3))) "
        "AND (?4 = 0 OR (a.ends_at > ?2 AND b.ends_at > ?2)) "
        "AND NOT EXISTS (SELECT 1 FROM appointment_conflict_acks k WHERE k.first_id = a.id AND k.second_id = b.id) "
        "ORDER BY a.starts_at, a.id, b.id LIMIT ?5");
    rows.bind(1, tenantId).bind(2, storedInstant(from));
    if (to)
        rows.bind(3, storedInstant(*to));
    else
        rows.bind(3, std::nullopt);
    rows.bind(4, bothFrom).bind(5, limit.value_or(-1)); // a negative limit is none
    QList<std::pair<qint64, qint64>> pairs;
    while (rows.step())
        pairs.append({rows.integer(0), rows.integer(1)});
    return pairs;
}

} // namespace KeldoraServer
