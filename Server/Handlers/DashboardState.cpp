#include "DashboardState.h"

#include "ApiFailure.h"
#include "Database.h"
#include "Handlers/Rows.h"

#include "KeldoraAPI/Schemas/DashboardState.h"

namespace KeldoraServer {

namespace {

using State = Components::Schemas::DashboardState;
using Summary = Components::Schemas::DashboardSummary;

// The widgets of a grid in their default order.
const QList<QString> defaultOrder{
    QStringLiteral("kpis"),      QStringLiteral("overview"), QStringLiteral("aufgaben-status"),
    QStringLiteral("today"),     QStringLiteral("tasks"),    QStringLiteral("inquiries"),
    QStringLiteral("documents"), QStringLiteral("upcoming")};

QList<Summary> summaries(Database &db, const Caller &caller)
{
    auto rows = db.prepare("SELECT id, name, is_default, kind FROM dashboards WHERE user_id = ? AND tenant_id = ? "
                           "ORDER BY is_default DESC, id");
    rows.bind(1, caller.userId).bind(2, caller.tenantId);
    QList<Summary> list;
    while (rows.step()) {
        list.append(
            {{.id = rows.integer(0),
              .name = rows.text(1),
              .isDefault = rows.boolean(2),
              .kind =
                  KeldoraAPI::fromRawValue<Summary::KindPayload>(rows.text(3)).value_or(Summary::KindPayload::grid)}});
    }
    return list;
}

// The active dashboard when it is still one of the caller's, else the default one.
qint64 activeId(Database &db, const Caller &caller, const QList<Summary> &dashboards)
{
    auto row = db.prepare("SELECT active_dashboard_id FROM users WHERE id = ?");
    row.bind(1, caller.userId);
    const std::optional<qint64> stored = row.step() ? row.optionalInteger(0) : std::nullopt;
    for (const Summary &dashboard : dashboards) {
        if (stored && dashboard.id == *stored)
            return dashboard.id;
    }
    return dashboards.first().id;
}

State::LayoutPayload storedLayout(Database &db, qint64 dashboardId)
{
    auto row = db.prepare("SELECT layout FROM dashboards WHERE id = ?");
    row.bind(1, dashboardId);
    const std::optional<QString> layout = row.step() ? row.optionalText(0) : std::nullopt;
    if (!layout)
        return {.order = defaultOrder, .hidden = {}, .half = QList<QString>{}};
    return storedJson<State::LayoutPayload>(*layout);
}

} // namespace

State dashboardState(Database &db, const Caller &caller)
{
    // Every user has a default dashboard from the start (and cannot delete it).
    const QList<Summary> dashboards = summaries(db, caller);
    if (dashboards.isEmpty())
        throw ApiFailure::notFound(QStringLiteral("Das Dashboard wurde nicht gefunden."));
    const qint64 active = activeId(db, caller, dashboards);
    State::ActiveKindPayload kind = State::ActiveKindPayload::grid;
    for (const Summary &dashboard : dashboards) {
        if (dashboard.id == active && dashboard.kind == Summary::KindPayload::statistik)
            kind = State::ActiveKindPayload::statistik;
    }
    return State{
        {.dashboards = dashboards, .activeId = active, .activeKind = kind, .layout = storedLayout(db, active)}};
}

QString requireDashboard(Database &db, const Caller &caller, qint64 id)
{
    auto row = db.prepare("SELECT kind FROM dashboards WHERE id = ? AND user_id = ? AND tenant_id = ?");
    row.bind(1, id).bind(2, caller.userId).bind(3, caller.tenantId);
    if (!row.step())
        throw ApiFailure::notFound(QStringLiteral("Das Dashboard wurde nicht gefunden."));
    return row.text(0);
}

} // namespace KeldoraServer
