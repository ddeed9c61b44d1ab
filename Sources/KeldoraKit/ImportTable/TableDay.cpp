#include "TableDay.h"

#include <QRegularExpression>

namespace KeldoraKit {

namespace {

struct DayParts {
    int year;
    int month;
    int day;
};

// The year, month and day a text of a day's form writes, whether or not the calendar has that day.
std::optional<DayParts> dayParts(const QString &text)
{
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[T ].*)?$"));
    static const QRegularExpression german(QStringLiteral("^(\\d{1,2})[./](\\d{1,2})[./](\\d{2}|\\d{4})$"));
    if (const auto match = iso.match(text); match.hasMatch())
        return DayParts{match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt()};
    if (const auto match = german.match(text); match.hasMatch()) {
        int year = match.captured(3).toInt();
        if (match.captured(3).size() == 2)
            year += 2000;
        return DayParts{year, match.captured(2).toInt(), match.captured(1).toInt()};
    }
    return std::nullopt;
}

} // namespace

std::optional<QDate> tableDay(const QString &text)
{
    const std::optional<DayParts> parts = dayParts(text);
    const QDate day = parts ? QDate(parts->year, parts->month, parts->day) : QDate();
    return day.isValid() ? std::optional(day) : std::nullopt;
}

std::optional<QString> missingDayText(const QString &text)
{
    const std::optional<DayParts> parts = dayParts(text);
    if (!parts || QDate(parts->year, parts->month, parts->day).isValid())
        return std::nullopt;
    return QString::asprintf("Den %02d.%02d.%04d gibt es nicht.", parts->day, parts->month, parts->year);
}

} // namespace KeldoraKit
