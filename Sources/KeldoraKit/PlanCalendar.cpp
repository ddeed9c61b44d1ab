#include "PlanCalendar.h"

#include <QRegularExpression>

#include <cstdlib>

namespace KeldoraKit::PaymentPlanMath {

bool isISODate(const QString &text)
{
    static const QRegularExpression form(QStringLiteral(R"(^[0-9]{4}-[0-9]{2}-[0-9]{2}$)"));
    return form.match(text).hasMatch();
}

QString isoDate(QDate day)
{
    return QString::asprintf("%04d-%02d-%02d", day.year(), day.month(), day.day());
}

std::optional<QDate> dateFromISO(const std::optional<QString> &text)
{
    if (!text || !isISODate(*text))
        return std::nullopt;
    return resolvedDay(text->left(4).toLongLong(), text->mid(5, 2).toLongLong(), text->mid(8, 2).toLongLong());
}

std::optional<QDate> resolvedDay(qint64 year, qint64 month, qint64 day)
{
    // Far beyond any calendar Qt holds: nothing to resolve.
    constexpr qint64 limit = 1'000'000;
    if (std::abs(year) > limit || std::abs(month) > 12 * limit || std::abs(day) > 366 * limit)
        return std::nullopt;
    const qint64 monthIndex = year * 12 + (month - 1);
    const qint64 wholeYear = monthIndex >= 0 ? monthIndex / 12 : (monthIndex - 11) / 12;
    const QDate first(int(wholeYear), int(monthIndex - wholeYear * 12 + 1), 1);
    if (!first.isValid())
        return std::nullopt;
    const QDate resolved = first.addDays(day - 1);
    if (!resolved.isValid())
        return std::nullopt;
    return resolved;
}

} // namespace KeldoraKit::PaymentPlanMath
