/*
 * Loads offers and invoices, which share the invoices table, and completes them with what the
 * table does not hold. A reader selects a row, storedRecord copies its columns, and derive then
 * adds lines, payments, totals, deductions, instalment states, names from other tables and the
 * payment plan. Each step in derive builds on the fields set by earlier ones, so their order is
 * part of the logic. The project and contact lists take the same path and then keep only the keys
 * their short records declare. Every statement prepared here is a SELECT: an address or snapshot
 * filled in on the way changes the record in memory, not the row.
 */
#include "InvoiceRecord.h"

#include "Handlers/IssuedForms.h"

#include "Database.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/DepositDeductions.h"
#include "Handlers/InvoiceMoney.h"
#include "Handlers/IssuedForms.h"
#include "Handlers/PaymentPlanSchedule.h"
#include "Handlers/Rows.h"

#include <algorithm>

namespace KeldoraServer {

namespace {

namespace Schemas = Components::Schemas;
using Detail = Schemas::InvoiceDetail;
using KeldoraAPI::fromRawValue;
using KeldoraAPI::rawValue;

// storedRecord reads these columns by position, 0 for id up to 35 for unsent_changes. A column
// added or moved here shifts the positions after it, so both places have to change together;
// appending at the end leaves the existing indexes alone.
constexpr const char *invoiceColumns =
    "id, project_id, contact_id, type, kind, number, status, issue_date, service_date, due_date, valid_until, "
    "tax_rate, pricing_mode, tax_note, discount_kind, discount_value, intro, notes, token, sent_at, accepted_at, "
    "paid_at, converted_to_id, storno_of_id, source_offer_id, cancelled_at, billing_name, billing_address, "
    "deposit_snapshot, payment_plan, plan_step, installments, customer_vat_id, accounting_sync, created_at, "
    "unsent_changes";

// The statement must have selected invoiceColumns and stand on a row, that is, step() has just
// returned true. Amounts, lines and states are not set here; they stay at their defaults until
// derive or its helpers fill them.
Detail storedRecord(Database::Statement &row)
{
    Detail invoice;
    invoice.id = row.integer(0);
    invoice.projectId = row.optionalInteger(1);
    invoice.contactId = row.optionalInteger(2);
    invoice._type = storedEnum<Detail::_TypePayload>(row.text(3));
    invoice.kind = storedEnum<Detail::KindPayload>(row.text(4));
    invoice.number = row.text(5);
    invoice.status = storedEnum<Detail::StatusPayload>(row.text(6));
    invoice.issueDate = storedDate(row.text(7));
    invoice.serviceDate = storedDate(row.optionalText(8));
    invoice.dueDate = storedDate(row.optionalText(9));
    invoice.validUntil = storedDate(row.optionalText(10));
    invoice.taxRate = row.integer(11);
    invoice.pricingMode = storedEnum<Detail::PricingModePayload>(row.text(12));
    invoice.taxNote = row.optionalText(13);
    invoice.discountKind = storedEnum<Detail::DiscountKindPayload>(row.text(14));
    invoice.discountValue = row.integer(15);
    invoice.intro = row.optionalText(16);
    invoice.notes = row.optionalText(17);
    invoice.token = row.text(18);
    invoice.sentAt = storedDate(row.optionalText(19));
    invoice.acceptedAt = storedDate(row.optionalText(20));
    invoice.paidAt = storedDate(row.optionalText(21));
    invoice.convertedToId = row.optionalInteger(22);
    invoice.stornoOfId = row.optionalInteger(23);
    invoice.sourceOfferId = row.optionalInteger(24);
    invoice.cancelledAt = storedDate(row.optionalText(25));
    invoice.billingName = row.optionalText(26);
    invoice.billingAddress = row.optionalText(27);
    // Kept as a plain JSON value rather than a typed record. For a final invoice that is still
    // open, addOpenDeductions later replaces it.
    invoice.depositSnapshot = KeldoraAPI::JSONValue::fromJson(row.text(28).toUtf8());
    // A NULL column leaves the member empty, which later code relies on: planOverview returns
    // nothing without a plan, and addInstallmentStates does nothing without instalments.
    if (const auto plan = row.optionalText(29))
        invoice.paymentPlan = storedJson<Schemas::PaymentPlan>(*plan);
    invoice.planStep = row.optionalInteger(30);
    if (const auto installments = row.optionalText(31))
        invoice.installments = storedJson<QList<Schemas::Installment>>(*installments);
    invoice.customerVatId = row.optionalText(32);
    if (const auto sync = row.optionalText(33))
        invoice.accountingSync = storedJson<Detail::AccountingSyncPayload>(*sync);
    invoice.createdAt = storedDate(row.text(34));
    if (row.boolean(35))
        invoice.unsentChanges = true;
    return invoice;
}

// The stored columns of one offer or invoice, without what is derived from them.
std::optional<Detail> storedInvoice(Database &db, qint64 id)
{
    // No workspace is checked here. The ids passed in come from records already read: an offer's
    // own id, an invoice's source offer, or the deposits found for that offer.
    auto row = db.prepare((QByteArray("SELECT ") + invoiceColumns + " FROM invoices WHERE id = ?").constData());
    row.bind(1, id);
    if (!row.step())
        return std::nullopt;
    return storedRecord(row);
}

// Needs only the record's id. It appends to the three lists, so it may run once per record: a
// second call would double the lines, and with them the totals.
void addLines(Database &db, Detail &invoice)
{
    // Position gives the order of the lines; the id settles ties, so that two lines with the same
    // position come out in the same order on every read.
    auto items =
        db.prepare("SELECT id, name, description, quantity_milli, unit_price_cents, position FROM invoice_items "
                   "WHERE invoice_id = ? ORDER BY position, id");
    items.bind(1, invoice.id);
    while (items.step()) {
        invoice.items.append({{.id = items.integer(0),
                               .name = items.text(1),
                               .description = items.optionalText(2),
                               .quantityMilli = items.integer(3),
                               .unitPriceCents = items.integer(4),
                               .position = items.integer(5)}});
    }
    auto payments = db.prepare("SELECT id, amount_cents, paid_at, method, note, created_at FROM invoice_payments "
                               "WHERE invoice_id = ? ORDER BY paid_at, id");
    payments.bind(1, invoice.id);
    while (payments.step()) {
        invoice.payments.append({{.id = payments.integer(0),
                                  .amountCents = payments.integer(1),
                                  .paidAt = storedDate(payments.text(2)),
                                  .method = payments.optionalText(3),
                                  .note = payments.optionalText(4),
                                  .createdAt = storedDate(payments.text(5))}});
    }
    // The order by id matters beyond display: addInstallmentStates lets a later adjustment of the
    // same instalment override an earlier one.
    auto adjustments = db.prepare("SELECT id, installment_index, due_date, note, created_at FROM plan_adjustments "
                                  "WHERE invoice_id = ? ORDER BY id");
    adjustments.bind(1, invoice.id);
    while (adjustments.step()) {
        invoice.planAdjustments.append({{.id = adjustments.integer(0),
                                         .installmentIndex = adjustments.integer(1),
                                         .dueDate = adjustments.text(2),
                                         .note = adjustments.optionalText(3),
                                         .createdAt = storedDate(adjustments.text(4))}});
    }
}

// Counts only the lines already in the record, so addLines has to run first; without lines the
// calculation gets an empty list.
DocumentTotals totalsOf(const Detail &invoice)
{
    // A cancellation repeats its invoice's lines with negative quantities: its totals are that
    // invoice's, negated.
    const bool negated = invoice.kind == Detail::KindPayload::storno;
    // A cancelled line of -2000 at 5000 cents enters the calculation as 2000 at 5000, exactly as
    // on the original. Flipping the sign back on the results, instead of calculating with negative
    // quantities, keeps both documents equal to the cent, discount and tax included.
    QList<LineAmount> lines;
    for (const auto &item : invoice.items)
        lines.append({negated ? -item.quantityMilli : item.quantityMilli, item.unitPriceCents});
    DocumentTotals totals = documentTotals(lines, rawValue(invoice.discountKind), invoice.discountValue,
                                           invoice.taxRate, rawValue(invoice.pricingMode));
    if (negated) {
        // An amount missing from this list would keep the original's sign, so a new amount in
        // DocumentTotals that totalsOf should negate has to be added here. A gross of 11900
        // becomes -11900.
        for (qint64 *amount : {&totals.netCents, &totals.discountCents, &totals.taxableCents, &totals.taxCents,
                               &totals.grossCents, &totals.subtotalCents, &totals.docDiscountCents})
            *amount = -*amount;
    }
    return totals;
}

// A final invoice that is not finalised yet deducts the deposit invoices of its offer that were not
// cancelled, as they stand now: its snapshot shows them until its finalising fixes what it deducts.
void addOpenDeductions(Database &db, Detail &invoice)
{
    // A number alone does not settle the snapshot: a numbered final invoice keeps it only if it
    // holds a deduction, otherwise it is built again from the offer's deposits.
    if (invoice.kind != Detail::KindPayload::schluss || !invoice.sourceOfferId
        || (!invoice.number.isEmpty() && holdsDeduction(invoice.depositSnapshot)))
        return;
    auto rows = db.prepare("SELECT id FROM invoices WHERE source_offer_id = ? AND kind = 'anzahlung' "
                           "AND status <> 'storniert' AND id <> ? ORDER BY id");
    rows.bind(1, *invoice.sourceOfferId).bind(2, invoice.id);
    // The ids are read to the end first, and only then do further statements run for each deposit.
    QList<qint64> ids;
    while (rows.step())
        ids.append(rows.integer(0));
    QList<Detail> deposits;
    for (const qint64 id : ids) {
        // The id was selected from the same table just above, so the result is dereferenced
        // without a check. The deposit gets its lines and the four amounts below, not all of
        // derive: its paid sum, contact and plan stay unset in what deductionSnapshot receives.
        Detail deposit = *storedInvoice(db, id);
        addLines(db, deposit);
        const DocumentTotals totals = totalsOf(deposit);
        deposit.netCents = totals.netCents;
        deposit.discountCents = totals.discountCents;
        deposit.taxCents = totals.taxCents;
        deposit.grossCents = totals.grossCents;
        deposits.append(deposit);
    }
    invoice.depositSnapshot = deductionSnapshot(deposits);
}

// Spreads the paid sum over the instalments from first to last, whichever instalment a payment was
// meant for. With three instalments of 10000 and 15000 paid, they count 10000, 5000 and 0 as paid.
// It needs paidCents and planAdjustments, so derive calls it after both are filled.
void addInstallmentStates(Detail &invoice)
{
    if (!invoice.installments || invoice.installments->isEmpty())
        return;
    QList<Schemas::InstallmentState> states;
    qint64 paidLeft = invoice.paidCents;
    for (qsizetype i = 0; i < invoice.installments->size(); ++i) {
        const auto &installment = invoice.installments->at(i);
        // The agreed date stands until an adjustment names this index, counted from 0. The loop
        // does not stop at the first match, so the adjustment with the highest id wins.
        QString due = installment.dueDate;
        for (const auto &adjustment : invoice.planAdjustments) {
            if (adjustment.installmentIndex == i)
                due = adjustment.dueDate;
        }
        // An instalment takes at most its own amount, and nothing once the money is used up or if
        // the paid sum is negative. std::clamp requires the amount not to be below 0. Money left
        // after the last instalment shows up in no state.
        const qint64 paid = std::clamp<qint64>(paidLeft, 0, installment.amountCents);
        paidLeft -= paid;
        using Status = Schemas::InstallmentState::StatusPayload;
        // The order of the tests decides: a partly paid instalment whose day has passed is
        // overdue, not partly paid. One due today is not overdue yet, and an instalment of 0
        // counts as paid at once because 0 >= 0.
        Status status = Status::offen;
        if (paid >= installment.amountCents)
            status = Status::bezahlt;
        else if (dayFromText(due) && *dayFromText(due) < studioToday())
            status = Status::ueberfaellig;
        else if (paid > 0)
            status = Status::teilbezahlt;
        // Rescheduled compares the dates, not whether an adjustment exists: one that moves an
        // instalment back to its original day leaves the flag false.
        states.append({{.amountCents = installment.amountCents,
                        .dueDate = due,
                        .index = i,
                        .originalDueDate = installment.dueDate,
                        .rescheduled = due != installment.dueDate,
                        .paidCents = paid,
                        .status = status}});
    }
    // The first unpaid instalment in the plan's order is the next one, even if a rescheduled later
    // one falls due earlier. This search has to come before the list is moved into the record.
    for (const auto &state : states) {
        if (state.status != Schemas::InstallmentState::StatusPayload::bezahlt) {
            invoice.nextInstallment = state;
            break;
        }
    }
    invoice.installmentStates = std::move(states);
}

// The day by which the money is owed: the next unpaid instalment's, else the invoice's own.
std::optional<QDate> owedBy(const Detail &invoice)
{
    // An instalment date that gives no day yields no day at all; the invoice's own due date is
    // used only when no instalment is unpaid.
    if (invoice.nextInstallment)
        return dayFromText(invoice.nextInstallment->dueDate);
    return dayOf(invoice.dueDate);
}

// A status without a case of its own, such as "gesendet", shows as open. Planned and dropped steps
// do not come from here; planOverview sets those itself when no invoice exists for the step.
Schemas::PlanStep::StatusPayload stepStatus(const QString &invoiceStatus)
{
    using Status = Schemas::PlanStep::StatusPayload;
    if (invoiceStatus == u"entwurf")
        return Status::entwurf;
    if (invoiceStatus == u"teilbezahlt")
        return Status::teilbezahlt;
    if (invoiceStatus == u"bezahlt")
        return Status::bezahlt;
    if (invoiceStatus == u"storniert")
        return Status::storniert;
    return Status::offen;
}

// The payment plan of an offer, step by step, with the invoices it has issued so far; of an accepted
// offer the plan accepted, over the amount accepted.
std::optional<Schemas::PlanOverview> planOverview(Database &db, qint64 offerId)
{
    // The offer is loaded through storedInvoice and not through derive, because derive calls this
    // function for every offer and the two would call each other without end.
    std::optional<Detail> stored = storedInvoice(db, offerId);
    if (!stored)
        return std::nullopt;
    // Lines and gross are filled in before billedVersion gets the record, since the shares of the
    // plan are worked out from the gross of the version it returns.
    addLines(db, *stored);
    stored->grossCents = totalsOf(*stored).grossCents;
    const Detail offer = billedVersion(db, *stored);
    if (!offer.paymentPlan)
        return std::nullopt;
    const qint64 gross = offer.grossCents;
    Schemas::PlanOverview overview{{.termDays = offer.paymentPlan->termDays, .totalCents = gross, .paidCount = 0}};
    // An offer not accepted yet has no such day, and a project may have no event day. A step's
    // dates are therefore optional and are set below only where the plan yields them.
    const std::optional<QDate> acceptedOn =
        offer.acceptedAt ? std::optional(studioDay(*offer.acceptedAt)) : std::nullopt;
    for (const PlannedInvoice &planned :
         plannedInvoices(*offer.paymentPlan, gross, acceptedOn, projectEventDay(db, offer.projectId))) {
        // A step starts as planned, or as dropped when its share comes to 0 or less. An invoice
        // found for it below replaces that status.
        Schemas::PlanStep step{{.step = planned.step,
                                .label = planned.label,
                                .share = planned.share,
                                .amountCents = planned.amountCents,
                                .rule = planned.rule,
                                .status = planned.amountCents > 0 ? Schemas::PlanStep::StatusPayload::geplant
                                                                  : Schemas::PlanStep::StatusPayload::entfallen}};
        if (planned.issueDate)
            step.issueDate = dayText(*planned.issueDate);
        if (planned.dueDate)
            step.dueDate = dayText(*planned.dueDate);
        // Only the newest invoice of the step counts: if number 12 was cancelled and 15 issued in
        // its place, the step shows 15. Without a replacement it shows the cancelled one.
        // Cancellation documents are left out, so they never stand in for the invoice they cancel.
        auto issued =
            db.prepare("SELECT id, number, status, issue_date, due_date FROM invoices WHERE source_offer_id = ? "
                       "AND plan_step = ? AND kind <> 'storno' ORDER BY id DESC LIMIT 1");
        issued.bind(1, offerId).bind(2, planned.step);
        if (issued.step()) {
            step.invoiceId = issued.integer(0);
            // A draft is linked by its id but shows no number, since its stored number is still
            // empty.
            if (!issued.text(1).isEmpty())
                step.invoiceNumber = issued.text(1);
            step.status = stepStatus(issued.text(2));
            // An issued invoice has its own dates; a draft waits for the plan's.
            if (!issued.text(1).isEmpty()) {
                // A date missing on the issued invoice leaves the plan's date in place.
                if (const auto issue = dayOf(storedDate(issued.text(3))))
                    step.issueDate = dayText(*issue);
                if (const auto due = dayOf(storedDate(issued.optionalText(4))))
                    step.dueDate = dayText(*due);
            }
        }
        if (step.status == Schemas::PlanStep::StatusPayload::bezahlt)
            ++overview.paidCount;
        overview.steps.append(step);
    }
    for (const auto &step : overview.steps) {
        using Status = Schemas::PlanStep::StatusPayload;
        // Drafts, planned, open and partly paid steps can all be next; the first in the plan's
        // order is taken. When all steps are settled or dropped, next stays empty.
        if (step.status != Status::bezahlt && step.status != Status::storniert && step.status != Status::entfallen) {
            overview.next = step;
            break;
        }
    }
    return overview;
}

// Runs once on a record fresh from storedRecord, because lines and payments are appended and the
// paid sum is added up; a second run would count them twice.
void derive(Database &db, Detail &invoice)
{
    addLines(db, invoice);
    const DocumentTotals totals = totalsOf(invoice);
    invoice.netCents = totals.netCents;
    invoice.taxCents = totals.taxCents;
    invoice.grossCents = totals.grossCents;
    invoice.subtotalCents = totals.subtotalCents;
    invoice.docDiscountCents = totals.docDiscountCents;
    invoice.discountCents = totals.discountCents;
    // The deductions have to be in the snapshot before the payable amount is worked out from it.
    // With a gross of 119000 and 35700 deducted, 83300 remains payable.
    addOpenDeductions(db, invoice);
    invoice.payableCents = totals.grossCents - deductedGross(invoice);
    for (const auto &payment : invoice.payments)
        invoice.paidCents += payment.amountCents;
    invoice.pdfPath = studioPdfPath(db, invoice);
    // Needs the paid sum from the loop above and sets nextInstallment, which owedBy reads in the
    // next step.
    addInstallmentStates(invoice);
    const auto due = owedBy(invoice);
    // isOpenBill compares the payable and paid amounts set above. Offers, drafts and cancelled
    // invoices owe nothing and so are never overdue; a bill due today is not overdue until
    // tomorrow.
    invoice.overdue = isOpenBill(invoice) && due && *due < studioToday();

    // A contact that no longer exists leaves the contact member empty. The address taken over here
    // lives in the record only, until finalizeInvoice stores it with the invoice.
    if (invoice.contactId) {
        auto contact = db.prepare("SELECT name, address FROM contacts WHERE id = ?");
        contact.bind(1, *invoice.contactId);
        if (contact.step()) {
            invoice.contact = Detail::ContactPayload{*invoice.contactId, contact.text(0)};
            // A document names its recipient: the contact's address where the document keeps none.
            const QString address = contact.optionalText(1).value_or(QString()).trimmed();
            // A stored address of nothing but spaces counts as missing, and a blank contact
            // address does not replace anything.
            if (invoice.billingAddress.value_or(QString()).trimmed().isEmpty() && !address.isEmpty())
                invoice.billingAddress = address;
        }
    }
    if (invoice.projectId) {
        auto project = db.prepare("SELECT title FROM projects WHERE id = ?");
        project.bind(1, *invoice.projectId);
        if (project.step())
            invoice.project = Detail::ProjectPayload{project.text(0)};
    }
    if (invoice.stornoOfId) {
        auto original = db.prepare("SELECT number FROM invoices WHERE id = ?");
        original.bind(1, *invoice.stornoOfId);
        if (original.step())
            invoice.stornoOfNumber = original.text(0);
    }
    // An offer shows its own plan. An invoice shows its offer's plan only if it was issued for a
    // step of it, so other invoices from the same offer carry none.
    if (invoice._type == Detail::_TypePayload::angebot)
        invoice.plan = planOverview(db, invoice.id);
    else if (invoice.sourceOfferId && invoice.planStep)
        invoice.plan = planOverview(db, *invoice.sourceOfferId);
}

} // namespace

// For dates that name a calendar day. Moments such as the acceptance of an offer go through
// studioDay instead. An invalid date counts as none.
std::optional<QDate> dayOf(const std::optional<QDateTime> &instant)
{
    return instant && instant->isValid() ? std::optional(calendarDay(*instant)) : std::nullopt;
}

// A project id without a row gives nothing, just like a project without an event date.
std::optional<QDate> projectEventDay(Database &db, std::optional<qint64> projectId)
{
    if (!projectId)
        return std::nullopt;
    auto project = db.prepare("SELECT event_date FROM projects WHERE id = ?");
    project.bind(1, *projectId);
    if (!project.step() || !project.optionalText(0))
        return std::nullopt;
    return studioDay(storedDate(*project.optionalText(0)));
}

// Builds the failure without throwing it, so the caller writes the throw.
ApiFailure invoiceNotFound(qint64 id)
{
    return ApiFailure::notFound(QStringLiteral("Das Angebot oder die Rechnung wurde nicht gefunden."),
                                QStringLiteral("invoices"), id);
}

// Reads payableCents and paidCents, which only derive sets, so the record has to come from one of
// the readers and not straight from storedRecord. With 10000 payable and 12000 paid the result is
// 0, not -2000.
qint64 openCents(const Detail &invoice)
{
    using Status = Detail::StatusPayload;
    // A finalised invoice is owed from its number on, sent or not: a payment on it only lowers the open sum.
    const bool owed = invoice._type == Detail::_TypePayload::rechnung && invoice.kind != Detail::KindPayload::storno
        && !invoice.number.isEmpty() && invoice.status != Status::bezahlt && invoice.status != Status::storniert;
    return owed ? std::max<qint64>(0, invoice.payableCents - invoice.paidCents) : 0;
}

bool isOpenBill(const Detail &invoice)
{
    return openCents(invoice) > 0;
}

// The workspace is part of the condition, so an id belonging to another workspace fails exactly
// like one that does not exist.
Detail readInvoice(Database &db, const Caller &caller, qint64 id)
{
    auto row = db.prepare(
        (QByteArray("SELECT ") + invoiceColumns + " FROM invoices WHERE id = ? AND tenant_id = ?").constData());
    row.bind(1, id).bind(2, caller.tenantId);
    if (!row.step())
        throw invoiceNotFound(id);
    Detail invoice = storedRecord(row);
    derive(db, invoice);
    return invoice;
}

QList<Detail> readInvoices(Database &db, qint64 tenantId, const QString &type)
{
    // Invoices of the same issue date are ordered by id, which puts the one created last first.
    auto rows = db.prepare((QByteArray("SELECT ") + invoiceColumns
                            + " FROM invoices WHERE tenant_id = ? AND type = ? ORDER BY issue_date DESC, id DESC")
                               .constData());
    rows.bind(1, tenantId).bind(2, type);
    QList<Detail> invoices;
    while (rows.step())
        invoices.append(storedRecord(rows));
    // All rows are read before the first record is derived. derive runs several queries of its own
    // for each record, so the cost of a list grows with its length.
    for (Detail &invoice : invoices)
        derive(db, invoice);
    return invoices;
}

namespace {

// The offers and invoices whose `owner` column ("project_id", "contact_id") names `id`, the newest
// first, each in a short form: the detail's keys that the short record declares.
template <class Short>
QList<Short> shortForms(Database &db, const char *owner, qint64 id)
{
    // A column name cannot be bound as a parameter, so owner becomes part of the SQL text. It has
    // to be a fixed name from the code, as in both calls below, and never a value from a request.
    auto rows = db.prepare((QByteArray("SELECT ") + invoiceColumns + " FROM invoices WHERE " + owner
                            + " = ? ORDER BY issue_date DESC, id DESC")
                               .constData());
    rows.bind(1, id);
    QList<Detail> details;
    while (rows.step())
        details.append(storedRecord(rows));
    QList<Short> forms;
    for (Detail &detail : details) {
        derive(db, detail);
        // The detail is turned into JSON, reduced to the keys of the short record and decoded as
        // that record. A member added to the short record under the same key is therefore filled
        // without a change here.
        const KeldoraAPI::JSONValue whole = KeldoraAPI::JSONValue::fromJson(KeldoraAPI::encodeJson(detail));
        KeldoraAPI::JSONObject kept;
        for (const std::string_view key : rawValues(typename Short::CodingKeys{})) {
            const QString name = QString::fromLatin1(key.data(), qsizetype(key.size()));
            // A key absent from the detail's JSON is left out rather than inserted as null.
            const auto member = whole.asObject()->constFind(name);
            if (member != whole.asObject()->cend())
                kept.insert(name, *member);
        }
        forms.append(KeldoraAPI::decodeJson<Short>(KeldoraAPI::JSONValue::object(kept).toJson()));
    }
    return forms;
}

} // namespace

QList<Schemas::Invoice> projectInvoices(Database &db, qint64 projectId)
{
    return shortForms<Schemas::Invoice>(db, "project_id", projectId);
}

QList<Schemas::InvoiceSummary> contactInvoices(Database &db, qint64 contactId)
{
    return shortForms<Schemas::InvoiceSummary>(db, "contact_id", contactId);
}

// The record is derived as fully as in readInvoice, so payments, notes and the PDF path are part
// of it. An unknown token gives an empty result instead of a thrown failure.
std::optional<Detail> invoiceWithToken(Database &db, const QString &token)
{
    auto row = db.prepare((QByteArray("SELECT ") + invoiceColumns + " FROM invoices WHERE token = ?").constData());
    row.bind(1, token);
    if (!row.step())
        return std::nullopt;
    Detail invoice = storedRecord(row);
    derive(db, invoice);
    return invoice;
}

} // namespace KeldoraServer
