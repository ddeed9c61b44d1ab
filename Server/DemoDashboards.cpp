#include "DemoDashboards.h"

#include "Database.h"
#include "Handlers/Rows.h"

namespace KeldoraServer {

void seedDemoDashboards(Database &db, qint64 studio, qint64 owner)
{
    // The owner's two dashboards came with the account; the demo arranges the default one and adds one.
    auto overview = db.prepare("SELECT id FROM dashboards WHERE user_id = ? AND tenant_id = ? AND is_default = 1");
    overview.bind(1, owner).bind(2, studio);
    if (!overview.step())
        throw DatabaseError("the demo owner has no default dashboard");
    const qint64 overviewId = overview.integer(0);
    db.prepare("UPDATE dashboards SET layout = ? WHERE id = ?")
        .bind(
            1,
            QStringLiteral(
                R"({"order":["kpis","overview","aufgaben-status","today","tasks","inquiries","documents","upcoming"],)"
                R"("hidden":[],"half":["aufgaben-status","today"]})"))
        .bind(2, overviewId)
        .run();
    db.prepare("INSERT INTO dashboards (tenant_id, user_id, name, kind, layout, created_at) "
               "VALUES (?, ?, 'Hochzeitssaison', 'grid', ?, ?)")
        .bind(1, studio)
        .bind(2, owner)
        .bind(
            3,
            QStringLiteral(
                R"({"order":["upcoming","tasks","inquiries","kpis","today","overview","aufgaben-status","documents"],)"
                R"("hidden":["documents","aufgaben-status"],"half":["tasks","inquiries"]})"))
        .bind(4, storedNow())
        .run();
    db.prepare("UPDATE users SET active_dashboard_id = ? WHERE id = ?").bind(1, overviewId).bind(2, owner).run();
    db.prepare("INSERT INTO onboarding_progress (tenant_id, user_id, item, done, updated_at) "
               "VALUES (?, ?, 'welcomeSeen', 1, ?)")
        .bind(1, studio)
        .bind(2, owner)
        .bind(3, storedNow())
        .run();
}

} // namespace KeldoraServer
