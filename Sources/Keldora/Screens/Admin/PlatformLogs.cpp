#include "PlatformLogs.h"

#include "Screens/Admin/AdminTexts.h"

#include "KeldoraAPI/Operations/Admin/AdminLogs.h"

namespace Keldora::PlatformLogs {

using Components::Schemas::LogRow;

const QList<Kind> &kinds()
{
    static const QList<Kind> all{{QStringLiteral("errors"), QStringLiteral("Fehler")},
                                 {QStringLiteral("audit"), QStringLiteral("Aktionen")},
                                 {QStringLiteral("logins"), QStringLiteral("Anmeldungen")}};
    return all;
}

Operations::AdminLogs::InputBody request(const QString &kind)
{
    using Payload = Operations::AdminLogs::InputBody::JsonPayload;
    const auto wire = KeldoraAPI::fromRawValue<Payload::KindPayload>(kind);
    return {.payload = {.kind = wire.value_or(Payload::KindPayload::errors), .limit = limit}};
}

QList<LogRow> ordered(QList<LogRow> rows)
{
    AdminTexts::sortNewestFirst(rows, [](const LogRow &row) { return row.createdAt; });
    return rows;
}

QString columnTitle(Column column)
{
    switch (column) {
    case Column::time: return QStringLiteral("Zeit");
    case Column::workspace: return QStringLiteral("Workspace");
    case Column::what: return QStringLiteral("Was");
    case Column::details: return QStringLiteral("Details");
    case Column::count: break;
    }
    return {};
}

QString cellText(const LogRow &row, Column column)
{
    switch (column) {
    case Column::time: return AdminTexts::stampTime(row.createdAt);
    case Column::workspace: return row.tenantName.value_or(QStringLiteral("—"));
    case Column::what: return row.label;
    case Column::details: return row.detail;
    case Column::count: break;
    }
    return {};
}

} // namespace Keldora::PlatformLogs
