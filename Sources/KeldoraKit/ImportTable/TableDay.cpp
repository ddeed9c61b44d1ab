#include "TableDay.h"

#include <QRegularExpression>

namespace KeldoraKit {

std::optional<QDate> tableDay(const QString &text)
{
    static const QRegularExpression iso(QStringLiteral("^(\\d{4})-(\\d{1,2})-(\\d{1,2})(?:[T ].*)?$"));
    static const QRegularExpression german(QStringLiteral("^(\\d{1,2})[./](\\d{1,2})[./](\\d{2}|\\d{4})$"));
    QDate day;
    if (const auto match = iso.match(text); match.hasMatch()) {
        day = QDate(match.captured(1).toInt(), match.captured(2).toInt(), match.captured(3).toInt());
    } else if (const auto match = german.match(text); match.hasMatch()) {
        int year = match.captured(3).toInt();
        if (match.captured(3).size() == 2)
            year += 2000;
        day = QDate(year, match.captured(2).toInt(), match.captured(1).toInt());
    }
    return day.isValid() ? std::optional(day) : std::nullopt;
}

} // namespace KeldoraKit
