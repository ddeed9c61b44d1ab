#pragma once

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QTimeZone>

#include <optional>
#include <utility>

namespace KeldoraServer {

class Database;

// The studio's own calendar lives in Berlin time: whole days (all-day appointments, checklist due
// dates) begin at its midnight.
const QTimeZone &studioZone();
QDateTime studioInstant(QDate day, QTime time = QTime(0, 0));
QDate studioDay(const QDateTime &instant);
// The studio's day now, whatever zone the server's machine keeps: what is due or overdue turns on it.
QDate studioToday();
// An instant on the studio's clock, as the customer's pages and mails name it: "29.12.2099, 18:00 Uhr".
QString studioClockText(const QDateTime &instant);

// A date without a time (an all-day appointment's days, a date a form asked for) travels as midnight
// UTC of that day, so that no reader's zone moves it; its day is read back in UTC.
QDateTime calendarDate(QDate day);
QDate calendarDay(const QDateTime &value);
// An appointment's stored start or end as it goes out: an all-day appointment is kept from the
// studio's midnight to the one after its last day and goes out as its calendar days.
QDateTime sentAppointmentTime(const QDateTime &stored, bool allDay);
// An appointment's stored start or end on the reader's clock: an all-day appointment's is the reader's
// midnight of its calendar day.
QDateTime readerAppointmentTime(const QDateTime &stored, bool allDay);
// A date without a time where an instant is asked for (a project's event date): the studio's midday
// of that day, which falls on that same day wherever within twelve hours of the studio it is read.
QDateTime dateOnlyInstant(QDate day);

// An instant the client wrote, or nothing when the text is no ISO 8601 date-time.
std::optional<QDateTime> parsedInstant(const QString &text);
// A calendar day written as YYYY-MM-DD, or nothing.
std::optional<QDate> parsedDay(const QString &text);

// The pairs of overlapping calendar entries of a workspace (smaller id first) that touch the range
// [from, to), at least one of each pair an own appointment, leaving out the pairs accepted knowingly.
// Times are read on the reader's clock (`ReaderZone`), where an all-day entry holds its calendar days.
// With `bothFrom` both entries of a pair still run at `from`; `limit` keeps the first pairs by start.
QList<std::pair<qint64, qint64>> appointmentConflicts(Database &db, qint64 tenantId, const QDateTime &from,
                                                      const std::optional<QDateTime> &to, bool bothFrom = false,
                                                      std::optional<qint64> limit = std::nullopt);

} // namespace KeldoraServer
