#include "PlanIssuing.h"

#include "ApiFailure.h"
#include "Database.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/CustomerMail.h"
#include "Handlers/InvoiceMoney.h"
#include "Handlers/InvoiceRecord.h"
#include "Handlers/InvoiceWrites.h"
#include "Handlers/IssuedForms.h"
#include "Handlers/NumberingNotices.h"
#include "Handlers/PaymentPlanSchedule.h"
#include "Handlers/Rows.h"
#include "PublicAddress.h"

namespace KeldoraServer {

namespace {

using Detail = Components::Schemas::InvoiceDetail;
using PlanStep = Components::Schemas::PlanStep;

// The step `step` of the plan of `offer`; nothing where it has none.
std::optional<PlanStep> plannedStep(const Detail &offer, qint64 step)
{
    if (!offer.plan)
        return std::nullopt;
    for (const auto &planned : offer.plan->steps) {
        if (planned.step == step)
            return planned;
    }
    return std::nullopt;
}

// The day `planned` issues on; nothing while it has none (by hand, or before the event has a date).
std::optional<QDate> issueDay(const std::optional<PlanStep> &planned)
{
    return planned && planned->issueDate ? dayFromText(*planned->issueDate) : std::nullopt;
}

bool customerHasAddress(Database &db, std::optional<qint64> contactId)
{
    if (!contactId)
        return false;
    auto contact = db.prepare("SELECT TRIM(COALESCE(email, '')) <> '' FROM contacts WHERE id = ?");
    contact.bind(1, *contactId);
    return contact.step() && contact.boolean(0);
}

} // namespace

void issueDuePlanInvoices(Database &db, const Caller &caller)
{
    auto setting = db.prepare("SELECT auto_issue FROM payment_plan_settings WHERE tenant_id = ?");
    setting.bind(1, caller.tenantId);
    if (!setting.step() || !setting.boolean(0))
        return;
    auto drafts =
        db.prepare("SELECT id, source_offer_id, plan_step FROM invoices WHERE tenant_id = ? AND type = 'rechnung' "
                   "AND status = 'entwurf' AND number = '' AND plan_step IS NOT NULL AND source_offer_id IS NOT NULL");
    drafts.bind(1, caller.tenantId);
    struct Due {
        qint64 id;
        QString stepLabel;
    };
    QList<Due> due;
    while (drafts.step()) {
        const auto planned =
            plannedStep(billedVersion(db, readInvoice(db, caller, drafts.integer(1))), drafts.integer(2));
        const auto issue = issueDay(planned);
        if (issue && *issue <= studioToday())
            due.append({drafts.integer(0), planned->label});
    }
    for (const auto &[id, stepLabel] : due) {
        const Detail invoice = readInvoice(db, caller, id);
        // A customer without an address keeps the draft, for the studio to send another way.
        if (!customerHasAddress(db, invoice.contactId))
            continue;
        // One invoice that cannot go out (say, its instalments no longer add up, or its particulars
        // are missing) stays a draft, keeps nothing of the attempt and tells the studio why; the
        // others go on.
        db.exec("SAVEPOINT plan_issue");
        try {
            const QString number = finalizeInvoice(db, caller, invoice);
            db.prepare("UPDATE invoices SET status = 'gesendet', sent_at = ? WHERE id = ?")
                .bind(1, storedNow())
                .bind(2, id)
                .run();
            mailCustomer(
                db, caller, invoice.contactId, invoice.projectId, QStringLiteral("Rechnung %1").arg(number),
                QStringLiteral("anbei erhalten Sie unsere Rechnung %1 über %2 aus dem vereinbarten Zahlungsplan.\n"
                               "Sie können sie hier ansehen und als PDF laden:\n%3/r/%4")
                    .arg(number, euroText(invoice.payableCents), publicAddress(), invoice.token));
            if (coveredByDeposits(readInvoice(db, caller, id)))
                settlePayments(db, caller, id);
            db.exec("RELEASE plan_issue");
        } catch (const ApiFailure &refusal) {
            db.exec("ROLLBACK TO plan_issue");
            db.exec("RELEASE plan_issue");
            noteUnnumberedPlanInvoice(db, caller, invoice, stepLabel, refusal.message());
        }
    }
}

} // namespace KeldoraServer
