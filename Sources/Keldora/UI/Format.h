#pragma once

#include <QDateTime>
#include <QLocale>
#include <QString>

#include <optional>

// German display texts of amounts, dates and times, the same on every screen. The locale is always
// de_DE, whatever the user's own locale is; the time zone is the system's current one. An absent
// value always gives "". Nothing here fails, keeps state or caches a formatter.
namespace Keldora::UI::Format {

// The shared locale de_DE, made once on first use; other code uses it for its own date formats.
const QLocale &locale();

// The instant of an ISO 8601 internet date-time with or without fractional seconds ("Z" or an
// offset required), as the server writes its stamps; none for anything else, a bare date included.
std::optional<QDateTime> instant(const QString &text);

// An amount in integer cents shown in euros: "1.234,56 €" (no-break space before the sign),
// "-0,01 €".
QString price(std::optional<qint64> cents);

// How far `date` lies before or after now, in full German words with the named forms where German
// has them: "gestern", "morgen", "vor 5 Minuten", "in 2 Stunden", "jetzt".
QString relative(const std::optional<QDateTime> &date);
// The same against a given "now"; tests pass a fixed one.
QString relative(const std::optional<QDateTime> &date, const QDateTime &now);

// The answer of a date field ("2027-05-15") as the program writes a day ("15.5.2027"); a text that
// names no day as it stands.
QString dayAnswer(const QString &answer);

// A count with its noun in the number it takes: "1 Zeile", "0 Zeilen", "3 Zeilen".
QString counted(qint64 count, const QString &one, const QString &many);

// Numeric date and short time in local time: "5.3.2025, 09:05".
QString dateTime(const std::optional<QDateTime> &date);
// Numeric date alone: "5.3.2025".
QString date(const std::optional<QDateTime> &date);
// The numeric date of a date without a time, sent as midnight UTC of its day (an invoice's dates):
// that day in every zone.
QString calendarDate(const std::optional<QDateTime> &date);
// The days of an all-day item from the calendar date of its first day to that of the day after its
// last: "2.1.2027" of one day, "2.1.–3.1.2027" of two, "31.12.2026–1.1.2027" over a new year.
QString calendarDays(const QDateTime &first, const QDateTime &end);
// The day of a project's event date, which the studio names (`CalendarMath::eventDay`): "5.3.2025".
QString eventDate(const std::optional<QDateTime> &date);
// The clock time of a project's event at the studio: "23:30", and "23:30 Uhr (Studiozeit)" where the
// program's clock reads otherwise then.
QString eventTime(const std::optional<QDateTime> &date);
// Short time alone, 24-hour clock: "09:05".
QString time(const std::optional<QDateTime> &date);

// The fields an ICU skeleton names, in the German locale's own pattern for them, in local time:
// "EEEEdMMMMy" gives "Freitag, 7. März 2025", "LLLLy" gives "März 2025", "EEEdMMM" "Fr., 7. März".
QString fields(const std::optional<QDateTime> &date, QStringView skeleton);

} // namespace Keldora::UI::Format
