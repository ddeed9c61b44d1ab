#include "DashboardsHandlers.h"

#include "ApiFailure.h"
#include "Handlers/DashboardState.h"
#include "Handlers/Rows.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Dashboards.h"
#include "KeldoraAPI/Schemas/DashboardState.h"

namespace KeldoraServer {

namespace {
namespace DashboardsHandlers {

using namespace Operations;
using Layout = Components::Schemas::DashboardState::LayoutPayload;

constexpr qsizetype longestName = 60;

QString dashboardName(const QString &name)
{
    const QString trimmed = requiredText(name, QStringLiteral("Bitte gib dem Dashboard einen Namen."));
    if (trimmed.size() > longestName)
        throw ApiFailure::validation(QStringLiteral("Der Name darf höchstens %1 Zeichen lang sein.").arg(longestName));
    return trimmed;
}

// Every success answers ok; a refusal is the error envelope, never {ok: false}.
template <class Reply>
Reply done()
{
    Reply reply;
    reply.result.ok = true;
    return reply;
}

DashboardsState::OutputOk::Body::JsonPayload state(Database &db, const Caller &caller, const KeldoraAPI::JSONObject &)
{
    return {.result = dashboardState(db, caller)};
}

// The layout as the dashboard screen sends it: lists of widget ids under "order", "hidden" and "half".
Layout readLayout(const KeldoraAPI::JSONValue &value)
{
    if (!value.asObject())
        throw ApiFailure::validation(QStringLiteral("Das Layout ist ungültig."));
    try {
        return KeldoraAPI::decodeJson<Layout>(value.toJson());
    } catch (const KeldoraAPI::DecodingError &) {
        throw ApiFailure::validation(QStringLiteral("Das Layout ist ungültig."));
    }
}

DashboardsSaveLayout::OutputOk::Body::JsonPayload
saveLayout(Database &db, const Caller &caller, const DashboardsSaveLayout::Input::Body::JsonPayload &params)
{
    if (requireDashboard(db, caller, params.dashboardId) != u"grid")
        throw ApiFailure::validation(QStringLiteral("Ein Statistik-Dashboard hat keine Widgets."));
    const Layout layout = readLayout(params.layout);
    db.prepare("UPDATE dashboards SET layout = ? WHERE id = ?")
        .bind(1, jsonColumn(layout))
        .bind(2, params.dashboardId)
        .run();
    return done<DashboardsSaveLayout::OutputOk::Body::JsonPayload>();
}

void makeActive(Database &db, const Caller &caller, qint64 id)
{
    db.prepare("UPDATE users SET active_dashboard_id = ? WHERE id = ?").bind(1, id).bind(2, caller.userId).run();
}

DashboardsCreate::OutputOk::Body::JsonPayload create(Database &db, const Caller &caller,
                                                     const DashboardsCreate::Input::Body::JsonPayload &params)
{
    const QString name = dashboardName(params.name);
    db.prepare("INSERT INTO dashboards (tenant_id, user_id, name, kind, created_at) VALUES (?, ?, ?, 'grid', ?)")
        .bind(1, caller.tenantId)
        .bind(2, caller.userId)
        .bind(3, name)
        .bind(4, storedNow())
        .run();
    const qint64 id = db.lastInsertId();
    makeActive(db, caller, id);
    DashboardsCreate::OutputOk::Body::JsonPayload reply;
    reply.result.id = id;
    return reply;
}

DashboardsRename::OutputOk::Body::JsonPayload rename(Database &db, const Caller &caller,
                                                     const DashboardsRename::Input::Body::JsonPayload &params)
{
    requireDashboard(db, caller, params.dashboardId);
    db.prepare("UPDATE dashboards SET name = ? WHERE id = ?")
        .bind(1, dashboardName(params.name))
        .bind(2, params.dashboardId)
        .run();
    return done<DashboardsRename::OutputOk::Body::JsonPayload>();
}

DashboardsDelete::OutputOk::Body::JsonPayload remove(Database &db, const Caller &caller,
                                                     const DashboardsDelete::Input::Body::JsonPayload &params)
{
    requireDashboard(db, caller, params.dashboardId);
    auto isDefault = db.prepare("SELECT is_default FROM dashboards WHERE id = ?");
    isDefault.bind(1, params.dashboardId);
    if (isDefault.step() && isDefault.boolean(0))
        throw ApiFailure::validation(QStringLiteral("Das Standard-Dashboard lässt sich nicht löschen."));
    // The user's active dashboard falls back to the default one.
    db.prepare("UPDATE users SET active_dashboard_id = NULL WHERE id = ? AND active_dashboard_id = ?")
        .bind(1, caller.userId)
        .bind(2, params.dashboardId)
        .run();
    db.prepare("DELETE FROM dashboards WHERE id = ?").bind(1, params.dashboardId).run();
    return done<DashboardsDelete::OutputOk::Body::JsonPayload>();
}

DashboardsSetActive::OutputOk::Body::JsonPayload setActive(Database &db, const Caller &caller,
                                                           const DashboardsSetActive::Input::Body::JsonPayload &params)
{
    requireDashboard(db, caller, params.dashboardId);
    makeActive(db, caller, params.dashboardId);
    return done<DashboardsSetActive::OutputOk::Body::JsonPayload>();
}

} // namespace DashboardsHandlers
} // namespace

void addDashboardsHandlers(RpcRegistry &registry)
{
    using namespace DashboardsHandlers;
    registry.add(QStringLiteral("dashboards.state"), &state);
    registry.add(QStringLiteral("dashboards.saveLayout"), &saveLayout);
    registry.add(QStringLiteral("dashboards.create"), &create);
    registry.add(QStringLiteral("dashboards.rename"), &rename);
    registry.add(QStringLiteral("dashboards.delete"), &remove);
    registry.add(QStringLiteral("dashboards.setActive"), &setActive);
}

} // namespace KeldoraServer
