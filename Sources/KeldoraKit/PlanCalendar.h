#pragma once

#include <QDate>
#include <QString>

#include <optional>

// The days of payment plans and instalments: ISO day texts ("2025-03-14") and calendar days. A day
// is a calendar day without a time of day, so that no time zone can move it.
namespace KeldoraKit::PaymentPlanMath {

// Whether the whole text is four digits, "-", two digits, "-", two digits; the calendar is not asked
// ("2025-02-31" passes).
bool isISODate(const QString &text);
// The day as "YYYY-MM-DD".
QString isoDate(QDate day);
// The day an ISO day text names, leniently: a day or month beyond its range carries over
// ("2025-02-31" is 3 March 2025). None for an absent text, one of another form, or a day the
// calendar cannot hold.
std::optional<QDate> dateFromISO(const std::optional<QString> &text);
// The day of the year, month and day given, carried over leniently as above.
std::optional<QDate> resolvedDay(qint64 year, qint64 month, qint64 day);

} // namespace KeldoraKit::PaymentPlanMath
