/*
 * Creates offers and invoices, turns drafts into numbered invoices and keeps their status in step
 * with their payments. insertInvoice stores a row without a number, and finalizeInvoice later
 * checks the record and then fixes its deductions, dates, recipient and number. settlePayments
 * reads the invoice again after its payments changed, stores the status that follows from them and
 * starts the project's workflows once it becomes paid. The checks rely on derived amounts, so
 * finalizeInvoice needs a record that a reader such as readInvoice has filled.
 */
#include "InvoiceWrites.h"

#include "ApiFailure.h"
#include "Crypto.h"
#include "Database.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/InvoiceMoney.h"
#include "Handlers/InvoiceParticulars.h"
#include "Handlers/InvoiceRecord.h"
#include "Handlers/IssuedForms.h"
#include "Handlers/OfferBilling.h"
#include "Handlers/ProjectCatalogue.h"
#include "Handlers/Rows.h"
#include "Handlers/TaxReason.h"
#include "Handlers/WorkflowRuns.h"

namespace KeldoraServer {

// Only "AT" selects the Austrian wording; any other country value gets the German one.
QString TaxRules::smallBusinessNote() const
{
    return country == u"AT" ? QStringLiteral("Umsatzsteuerbefreit – Kleinunternehmer gemäß § 6 Abs. 1 Z 27 UStG.")
                            : QStringLiteral("Gemäß § 19 UStG wird keine Umsatzsteuer berechnet.");
}

TaxRules taxRules(Database &db, qint64 tenantId)
{
    // A workspace without settings gets the default values of TaxRules.
    const auto settings = workspaceSettings(db, tenantId);
    if (!settings)
        return {};
    // tax is a reference, and a nested type cannot be named through a reference type, hence the
    // std::decay_t below.
    const auto &tax = settings->branding.tax;
    return {.smallBusiness = tax.status == std::decay_t<decltype(tax)>::StatusPayload::kleinunternehmer,
            .country = KeldoraAPI::rawValue(tax.country)};
}

QString storedDay(const QDate &day)
{
    return storedInstant(calendarDate(day));
}

// Replaces all lines of the document; an empty list leaves it without any. Positions are counted
// anew from 0 in the order of the list, and every line gets a new row id, so ids read before this
// call no longer name a line.
void writeLines(Database &db, qint64 invoiceId, const QList<NewLine> &lines)
{
    db.prepare("DELETE FROM invoice_items WHERE invoice_id = ?").bind(1, invoiceId).run();
    qint64 position = 0;
    for (const NewLine &line : lines) {
        db.prepare(
              "INSERT INTO invoice_items (invoice_id, position, name, description, quantity_milli, unit_price_cents) "
              "VALUES (?, ?, ?, ?, ?, ?)")
            .bind(1, invoiceId)
            .bind(2, position++)
            .bind(3, line.name)
            .bind(4, line.description)
            .bind(5, line.quantityMilli)
            .bind(6, line.unitPriceCents)
            .run();
    }
}

qint64 insertInvoice(Database &db, const Caller &caller, const NewInvoice &invoice)
{
    // The number is a literal '' and takes no parameter, so from issue_date on a value's bind
    // index is one lower than its place in the column list. Status is not set and falls to the
    // table's default. Today's issue date is provisional for an invoice: finalizeInvoice
    // overwrites it.
    db.prepare(
          "INSERT INTO invoices (tenant_id, project_id, contact_id, type, kind, number, issue_date, service_date, "
          "due_date, tax_rate, pricing_mode, tax_note, intro, notes, token, source_offer_id, plan_step, storno_of_id, "
          "customer_vat_id, deposit_snapshot, created_at, discount_kind, discount_value) "
          "VALUES (?, ?, ?, ?, ?, '', ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)")
        .bind(1, caller.tenantId)
        .bind(2, invoice.projectId)
        .bind(3, invoice.contactId)
        .bind(4, invoice.type)
        .bind(5, invoice.kind)
        .bind(6, storedDay(studioToday()))
        .bind(7, invoice.serviceDate ? std::optional(storedDay(*invoice.serviceDate)) : std::nullopt)
        .bind(8, invoice.dueDate ? std::optional(storedDay(*invoice.dueDate)) : std::nullopt)
        .bind(9, invoice.taxRate)
        .bind(10, invoice.pricingMode)
        .bind(11, invoice.taxNote)
        .bind(12, invoice.intro)
        .bind(13, invoice.notes)
        .bind(14, Crypto::randomToken(24))
        .bind(15, invoice.sourceOfferId)
        .bind(16, invoice.planStep)
        .bind(17, invoice.stornoOfId)
        .bind(18, invoice.customerVatId)
        .bind(19, invoice.depositSnapshot)
        .bind(20, storedNow())
        .bind(21, invoice.discountKind)
        .bind(22, invoice.discountValue)
        .run();
    // Has to be read before writeLines, whose own inserts change the last inserted id.
    const qint64 id = db.lastInsertId();
    writeLines(db, id, invoice.lines);
    // An offer is numbered as it is made.
    if (invoice.type == u"angebot")
        numberDocument(db, caller, id, QStringLiteral("AN"));
    return id;
}

void requireNonNegativeTotal(bool offer, qint64 grossCents)
{
    // Exactly 0 passes; only amounts below it are refused.
    if (grossCents >= 0)
        return;
    throw ApiFailure::validation(
        QStringLiteral("%1 mit einem Gesamtbetrag unter 0 € (%2) kann nicht festgeschrieben oder versendet werden; "
                       "eine Korrektur ist eine Stornorechnung zur ursprünglichen Rechnung.")
            .arg(offer ? QStringLiteral("Ein Angebot") : QStringLiteral("Eine Rechnung"), euroText(grossCents)));
}

void requireNonNegativeTotal(const Components::Schemas::InvoiceDetail &invoice)
{
    using Detail = Components::Schemas::InvoiceDetail;
    // A cancellation is exempt because totalsOf negates its amounts, which puts its gross below 0
    // as a rule.
    if (invoice.kind != Detail::KindPayload::storno)
        requireNonNegativeTotal(invoice._type == Detail::_TypePayload::angebot, invoice.grossCents);
}

namespace {

// An invoice at 0 % whose recipient owes the tax (§ 13b UStG) or that bills a service to a business in
// another EU country (§ 14a Abs. 1 UStG) names the recipient's VAT id; a cancellation names the invoice
// it corrects.
void requireCustomerVatIdWhereItsReasonAsks(const Components::Schemas::InvoiceDetail &invoice)
{
    using Kind = Components::Schemas::InvoiceDetail::KindPayload;
    // A VAT id of nothing but spaces counts as missing.
    if (invoice.taxRate != 0 || invoice.kind == Kind::storno
        || !invoice.customerVatId.value_or(QString()).trimmed().isEmpty())
        return;
    // The reason is worked out from the wording of the tax note, so changing that text can change
    // whether the id is demanded. Other reasons, or none, pass.
    switch (taxReasonOf(invoice.taxNote.value_or(QString()))) {
    case TaxReason::reverseCharge:
        throw ApiFailure::validation(
            QStringLiteral("Schuldet der Kunde die Umsatzsteuer (§ 13b UStG), nennt die Rechnung seine USt-IdNr. – "
                           "bitte im Dokument eintragen."));
    case TaxReason::communityService:
        throw ApiFailure::validation(
            QStringLiteral("Eine innergemeinschaftliche Leistung nennt auf der Rechnung die USt-IdNr. des Kunden "
                           "(§ 14a Abs. 1 UStG) – bitte im Dokument eintragen."));
    default: return;
    }
}

} // namespace

// Calling it again for a numbered invoice changes nothing and returns the number it has. All
// checks in this function come before its first write, so an invoice they refuse stays an
// unchanged draft.
QString finalizeInvoice(Database &db, const Caller &caller, const Components::Schemas::InvoiceDetail &invoice)
{
    if (!invoice.number.isEmpty())
        return invoice.number;
    if (invoice.items.isEmpty())
        throw ApiFailure::validation(
            QStringLiteral("Eine Rechnung ohne Positionen kann nicht festgeschrieben werden."));
    requireNonNegativeTotal(invoice);
    requireCustomerVatIdWhereItsReasonAsks(invoice);
    const auto settings = workspaceSettings(db, caller.tenantId);
    requireParticulars(invoice, settings ? std::optional(settings->branding) : std::nullopt);
    if (invoice.installments && !invoice.installments->isEmpty()) {
        // The sum must match to the cent: 10000 split into 3333, 3333 and 3334 passes, while three
        // times 3333 gives 9999 and is refused. The comparison is with the payable amount, after
        // deposits, not with the gross.
        qint64 sum = 0;
        for (const auto &installment : *invoice.installments)
            sum += installment.amountCents;
        if (sum != invoice.payableCents)
            throw ApiFailure::validation(QStringLiteral("Die Raten (%1) müssen genau den Rechnungsbetrag (%2) ergeben.")
                                             .arg(euroText(sum), euroText(invoice.payableCents)));
    }
    QString number;
    keepWithinOffer(db, caller, invoice.sourceOfferId, [&] {
        // Comes before the number is given, because a numbered invoice that holds deductions is no
        // longer recalculated by addOpenDeductions.
        fixDeductedDeposits(db, caller, invoice);
        // Taken once, so that issue date and due date count from the same day: issued on 1 March
        // with a term of 14 days, the invoice is due on 15 March. Without a plan term, or with
        // instalments of its own, a null is bound and COALESCE keeps the stored due date.
        const QDate issued = studioToday();
        // An invoice of a payment plan is due its plan's term after the day it goes out, early or late.
        const bool planTerm =
            invoice.planStep && invoice.plan && !(invoice.installments && !invoice.installments->isEmpty());
        // The finalised invoice keeps the recipient it names, whatever later becomes of the contact.
        db.prepare("UPDATE invoices SET issue_date = ?, billing_name = COALESCE(billing_name, ?), "
                   "billing_address = COALESCE(billing_address, ?), due_date = COALESCE(?, due_date) WHERE id = ?")
            .bind(1, storedDay(issued))
            .bind(2, invoice.contact ? std::optional(invoice.contact->name) : std::nullopt)
            .bind(3, invoice.billingAddress)
            .bind(4, planTerm ? std::optional(storedDay(issued.addDays(invoice.plan->termDays))) : std::nullopt)
            .bind(5, invoice.id)
            .run();
        number = numberDocument(db, caller, invoice.id, QStringLiteral("RE"));
    });
    return number;
}

// Recognises a final invoice whose deposits leave nothing to pay, such as a gross of 119000 with
// 119000 deducted. The gross must be above 0, so an invoice that is worth nothing in itself does
// not count as covered.
bool coveredByDeposits(const Components::Schemas::InvoiceDetail &invoice)
{
    using Detail = Components::Schemas::InvoiceDetail;
    return invoice.kind == Detail::KindPayload::schluss && !invoice.number.isEmpty() && invoice.payableCents == 0
        && invoice.grossCents > 0;
}

void settlePayments(Database &db, const Caller &caller, qint64 invoiceId)
{
    // Read anew so that the paid sum includes the change just made; call this after a payment is
    // stored or removed. It works in both directions, so removing a payment can take an invoice
    // back from paid to partly paid or sent.
    const auto invoice = readInvoice(db, caller, invoiceId);
    using Status = Components::Schemas::InvoiceDetail::StatusPayload;
    if (invoice.status == Status::storniert)
        return;
    // Without payments an invoice is as it was before them: sent, or a finalised draft that never went out.
    QString status = invoice.sentAt ? QStringLiteral("gesendet") : QStringLiteral("entwurf");
    // Stays empty unless the invoice is paid, so the update also clears an earlier payment date
    // when the money no longer suffices.
    std::optional<QString> paidAt;
    // Without the test for a payable amount above 0, an invoice with nothing payable and nothing
    // paid would count as paid, since 0 >= 0. Covered final invoices are let in separately. An
    // invoice already paid keeps its first payment date.
    if ((invoice.paidCents >= invoice.payableCents && invoice.payableCents > 0) || coveredByDeposits(invoice)) {
        status = QStringLiteral("bezahlt");
        paidAt = invoice.paidAt ? storedInstant(*invoice.paidAt) : storedNow();
    } else if (invoice.paidCents > 0) {
        status = QStringLiteral("teilbezahlt");
    }
    db.prepare("UPDATE invoices SET status = ?, paid_at = ? WHERE id = ?")
        .bind(1, status)
        .bind(2, paidAt)
        .bind(3, invoiceId)
        .run();
    // The record still holds the status from before the update, so the workflows start only on the
    // change to paid and not again when a paid invoice is settled once more.
    if (paidAt && invoice.status != Status::bezahlt)
        startPaidWorkflows(db, caller, invoice);
}

void startPaidWorkflows(Database &db, const Caller &caller, const Components::Schemas::InvoiceDetail &invoice)
{
    // Workflows belong to a project, so an invoice without one starts none. The origin names the
    // invoice, for example "rechnung:42".
    if (invoice.projectId) {
        startWorkflows(db, caller.tenantId,
                       {.trigger = QStringLiteral("rechnung_bezahlt"),
                        .projectId = *invoice.projectId,
                        .details = {},
                        .origin = QStringLiteral("rechnung:%1").arg(invoice.id)});
    }
}

} // namespace KeldoraServer
