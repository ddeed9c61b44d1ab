#include "DataExports.h"

#include "KeldoraKit/CalendarMath.h"
#include "KeldoraKit/DecimalText.h"

#include <algorithm>

namespace Keldora::DataExports {

namespace {

QString dayKey(const QDate &day)
{
    return KeldoraKit::CalendarMath::dayKey(QDateTime(day, QTime(12, 0)));
}

QString rangeQuery(const QDate &from, const QDate &to)
{
    return QStringLiteral("?from=%1&to=%2").arg(dayKey(from), dayKey(to));
}

} // namespace

QDate rangeStart(const QDate &today)
{
    return std::max(today.addMonths(-1), QDate(today.year(), 1, 1));
}

ServerExportRequest datevBatch(const QDate &from, const QDate &to)
{
    return {QStringLiteral("/api/export/datev") + rangeQuery(from, to),
            QStringLiteral("EXTF_Buchungsstapel_%1_%2.csv").arg(dayKey(from), dayKey(to))};
}

ServerExportRequest accountingCsv(const QDate &from, const QDate &to)
{
    return {QStringLiteral("/api/export/rechnungen") + rangeQuery(from, to), QStringLiteral("keldora-buchhaltung.csv")};
}

ServerExportRequest workspace()
{
    return {QStringLiteral("/api/export"), QStringLiteral("keldora-export.xlsx")};
}

std::optional<qint64> ledgerLength(const QString &text)
{
    const std::optional<qint64> read = KeldoraKit::signedDecimal(text);
    return read ? std::optional(std::clamp<qint64>(*read, 4, 8)) : std::nullopt;
}

} // namespace Keldora::DataExports
