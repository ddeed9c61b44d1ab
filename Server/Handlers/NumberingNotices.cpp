#include "NumberingNotices.h"

#include "Database.h"
#include "Handlers/Rows.h"

namespace KeldoraServer {

void noteUnnumberedPlanInvoice(Database &db, const Caller &caller, const Components::Schemas::InvoiceDetail &invoice,
                               const QString &stepLabel, const QString &reason)
{
    const QString plan = invoice.project ? QStringLiteral("dem Zahlungsplan „%1“").arg(invoice.project->title)
        : invoice.contact                ? QStringLiteral("dem Zahlungsplan für %1").arg(invoice.contact->name)
                                         : QStringLiteral("einem Zahlungsplan");
    const QString text =
        QStringLiteral("Die Rechnung aus %1 (%2) konnte nicht nummeriert werden: %3").arg(plan, stepLabel, reason);
    db.prepare("INSERT INTO numbering_notices (tenant_id, invoice_id, reason, text, created_at) VALUES (?, ?, ?, ?, ?) "
               "ON CONFLICT (invoice_id, reason) DO NOTHING")
        .bind(1, caller.tenantId)
        .bind(2, invoice.id)
        .bind(3, reason)
        .bind(4, text)
        .bind(5, storedNow())
        .run();
}

} // namespace KeldoraServer
