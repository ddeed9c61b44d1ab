#include "CalendarRows.h"

#include "Assistant/ReaderZone.h"
#include "Database.h"
#include "Handlers/Rows.h"

#include <QSet>
#include <QTimeZone>

#include <algorithm>
#include <tuple>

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

QString studioClockText(const QDateTime &instant)
{
    return instant.toTimeZone(studioZone()).toString(QStringLiteral("dd.MM.yyyy, HH:mm 'Uhr'"));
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

QDateTime readerAppointmentTime(const QDateTime &stored, bool allDay)
{
    return allDay ? ReaderZone::instant(studioDay(stored), QTime(0, 0)) : stored;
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

namespace {

// An appointment as it runs on the reader's clock: an all-day one, kept from the studio's midnight to
// the one after its last day, from the reader's midnight of its first day to the one after its last.
struct ReaderSpan {
    qint64 id = 0;
    QDateTime start;
    QDateTime end;
    bool own = false;
};

ReaderSpan readerSpan(const Database::Statement &row)
{
    const bool allDay = row.boolean(3);
    return {.id = row.integer(0),
            .start = readerAppointmentTime(storedDate(row.text(1)), allDay),
            .end = readerAppointmentTime(storedDate(row.text(2)), allDay),
            .own = row.boolean(4)};
}

// The workspace's appointments that may run on the reader's clock within [from, to), and those that
// may overlap one of them, by their start on the reader's clock. A zone's midnight stands less than
// two days from the studio's.
QList<ReaderSpan> spansAround(Database &db, qint64 tenantId, const QDateTime &from, const std::optional<QDateTime> &to)
{
    constexpr int margin = 2;
    auto bounds =
        db.prepare("SELECT min(starts_at), max(ends_at) FROM appointments WHERE tenant_id = ?1 AND ends_at > ?2 "
                   "AND (?3 IS NULL OR starts_at < ?3)");
    bounds.bind(1, tenantId).bind(2, storedInstant(from.addDays(-margin)));
    if (to)
        bounds.bind(3, storedInstant(to->addDays(margin)));
    else
        bounds.bind(3, std::nullopt);
    if (!bounds.step() || !bounds.optionalText(0))
        return {};
    auto rows = db.prepare("SELECT id, starts_at, ends_at, all_day, source = 'crm' FROM appointments "
                           "WHERE tenant_id = ?1 AND ends_at > ?2 AND starts_at < ?3");
    rows.bind(1, tenantId)
        .bind(2, storedInstant(storedDate(bounds.text(0)).addDays(-margin)))
        .bind(3, storedInstant(storedDate(bounds.text(1)).addDays(margin)));
    QList<ReaderSpan> spans;
    while (rows.step())
        spans.append(readerSpan(rows));
    std::sort(spans.begin(), spans.end(), [](const ReaderSpan &a, const ReaderSpan &b) {
        return std::tie(a.start, a.id) < std::tie(b.start, b.id);
    });
    return spans;
}

} // namespace

QList<std::pair<qint64, qint64>> appointmentConflicts(Database &db, qint64 tenantId, const QDateTime &from,
                                                      const std::optional<QDateTime> &to, bool bothFrom,
                                                      std::optional<qint64> limit)
{
    QSet<std::pair<qint64, qint64>> accepted;
    auto acks = db.prepare("SELECT first_id, second_id FROM appointment_conflict_acks WHERE tenant_id = ?");
    acks.bind(1, tenantId);
    while (acks.step())
        accepted.insert({acks.integer(0), acks.integer(1)});

    const auto touches = [&](const ReaderSpan &span) { return span.end > from && (!to || span.start < *to); };
    struct Pair {
        QDateTime start; // of the entry with the smaller id
        qint64 first;
        qint64 second;
    };
    QList<Pair> pairs;
    const QList<ReaderSpan> spans = spansAround(db, tenantId, from, to);
    for (qsizetype i = 0; i < spans.size(); ++i) {
        const ReaderSpan &a = spans[i];
        for (qsizetype j = i + 1; j < spans.size() && spans[j].start < a.end; ++j) {
            const ReaderSpan &b = spans[j];
            if (b.end <= a.start || !(a.own || b.own) || !(touches(a) || touches(b))
                || (bothFrom && !(a.end > from && b.end > from)))
                continue;
            const ReaderSpan &smaller = a.id < b.id ? a : b;
            const ReaderSpan &larger = a.id < b.id ? b : a;
            if (!accepted.contains({smaller.id, larger.id}))
                pairs.append({smaller.start, smaller.id, larger.id});
        }
    }
    std::sort(pairs.begin(), pairs.end(), [](const Pair &x, const Pair &y) {
        return std::tie(x.start, x.first, x.second) < std::tie(y.start, y.first, y.second);
    });
    QList<std::pair<qint64, qint64>> ids;
    for (const Pair &pair : pairs) {
        if (limit && ids.size() == *limit)
            break;
        ids.append({pair.first, pair.second});
    }
    return ids;
}

} // namespace KeldoraServer
