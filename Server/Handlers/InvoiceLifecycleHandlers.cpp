#include "InvoicesHandlers.h"

#include "Handlers/CalendarRows.h"
#include "Handlers/CustomerMail.h"
#include "Handlers/DepositDeductions.h"
#include "Handlers/InvoiceMoney.h"
#include "Handlers/InvoiceRecord.h"
#include "Handlers/InvoiceWrites.h"
#include "Handlers/IssuedForms.h"
#include "Handlers/OfferBilling.h"
#include "Handlers/PaymentPlanSchedule.h"
#include "Handlers/PlanIssuing.h"
#include "Handlers/ProjectActivity.h"
#include "Handlers/Rows.h"
#include "PublicAddress.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Invoices.h"

namespace KeldoraServer {

namespace {
namespace InvoiceLifecycleHandlers {

using namespace Operations;
namespace Schemas = Components::Schemas;
using Detail = Schemas::InvoiceDetail;
using Status = Detail::StatusPayload;

bool isOffer(const Detail &invoice)
{
    return invoice._type == Detail::_TypePayload::angebot;
}

Detail requireOffer(Database &db, const Caller &caller, qint64 id)
{
    Detail offer = readInvoice(db, caller, id);
    if (!isOffer(offer))
        throw ApiFailure::validation(QStringLiteral("Das ist kein Angebot."));
    return offer;
}

Detail requireBill(Database &db, const Caller &caller, qint64 id)
{
    Detail bill = readInvoice(db, caller, id);
    if (isOffer(bill))
        throw ApiFailure::validation(QStringLiteral("Das ist keine Rechnung."));
    return bill;
}

QList<NewLine> linesOf(const Detail &invoice)
{
    QList<NewLine> lines;
    for (const auto &item : invoice.items)
        lines.append({item.name, item.description, item.quantityMilli, item.unitPriceCents});
    return lines;
}

// A new invoice with an offer's customer, project and tax. What bills the service, not a deposit on
// it, is dated by the offer's service date, else by the project's event.
NewInvoice invoiceFrom(Database &db, const Detail &offer, const QString &kind)
{
    std::optional<QDate> serviceDate = dayOf(offer.serviceDate);
    if (!serviceDate && kind != u"anzahlung")
        serviceDate = projectEventDay(db, offer.projectId);
    return {.type = QStringLiteral("rechnung"),
            .kind = kind,
            .projectId = offer.projectId,
            .contactId = offer.contactId,
            .taxRate = offer.taxRate,
            .pricingMode = KeldoraAPI::rawValue(offer.pricingMode),
            .taxNote = offer.taxNote,
            .discountKind = KeldoraAPI::rawValue(offer.discountKind),
            .discountValue = offer.discountValue,
            .serviceDate = serviceDate,
            .sourceOfferId = offer.id,
            .customerVatId = offer.customerVatId};
}

void noteOnProject(Database &db, const Detail &invoice, const QString &title)
{
    if (invoice.projectId)
        recordChange(db, *invoice.projectId, ActivityKind::invoice, title);
}

InvoicesFinalize::OutputOk::Body::JsonPayload finalize(Database &db, const Caller &caller,
                                                       const InvoicesFinalize::Input::Body::JsonPayload &params)
{
    const Detail bill = requireBill(db, caller, params.id);
    if (!bill.number.isEmpty())
        throw ApiFailure::validation(QStringLiteral("Die Rechnung ist bereits festgeschrieben."));
    const QString number = finalizeInvoice(db, caller, bill);
    if (coveredByDeposits(readInvoice(db, caller, bill.id)))
        settlePayments(db, caller, bill.id);
    return {.result = {number}};
}

InvoicesSend::OutputOk::Body::JsonPayload send(Database &db, const Caller &caller,
                                               const InvoicesSend::Input::Body::JsonPayload &params)
{
    Detail invoice = readInvoice(db, caller, params.id);
    if (isOffer(invoice))
        invoice = billedVersion(db, invoice);
    if (invoice.status == Status::storniert)
        throw ApiFailure::validation(QStringLiteral("Stornierte Rechnungen werden nicht mehr versendet."));
    requireNonNegativeTotal(invoice);
    // An invoice is issued as it is numbered; an offer, which takes saves until it is accepted, as it goes out.
    if (isOffer(invoice))
        keepSentOffer(db, caller, invoice);
    else
        invoice.number = finalizeInvoice(db, caller, invoice);
    const QString what = isOffer(invoice) ? QStringLiteral("Angebot") : QStringLiteral("Rechnung");
    // "unser Angebot … es", "unsere Rechnung … sie"
    const QString ours = isOffer(invoice) ? QStringLiteral("unser") : QStringLiteral("unsere");
    const QString it = isOffer(invoice) ? QStringLiteral("es") : QStringLiteral("sie");
    mailCustomer(
        db, caller, invoice.contactId, invoice.projectId, QStringLiteral("%1 %2").arg(what, invoice.number),
        QStringLiteral("anbei erhalten Sie %1 %2 %3 über %4.\nSie können %5 hier ansehen und als PDF laden:\n%6/r/%7")
            .arg(ours, what, invoice.number, euroText(invoice.payableCents), it, publicAddress(), invoice.token));
    const QString status =
        invoice.status == Status::entwurf ? QStringLiteral("gesendet") : KeldoraAPI::rawValue(invoice.status);
    db.prepare("UPDATE invoices SET status = ?, sent_at = ? WHERE id = ?")
        .bind(1, status)
        .bind(2, storedNow())
        .bind(3, invoice.id)
        .run();
    noteOnProject(db, invoice, QStringLiteral("%1 %2 gesendet").arg(what, invoice.number));
    if (isOffer(invoice) || !coveredByDeposits(readInvoice(db, caller, invoice.id)))
        return {.result = {status, invoice.number}};
    settlePayments(db, caller, invoice.id);
    return {.result = {QStringLiteral("bezahlt"), invoice.number}};
}

InvoicesStorno::OutputOk::Body::JsonPayload storno(Database &db, const Caller &caller,
                                                   const InvoicesStorno::Input::Body::JsonPayload &params)
{
    const Detail bill = requireBill(db, caller, params.id);
    if (bill.number.isEmpty())
        throw ApiFailure::validation(QStringLiteral("Ein Entwurf wird gelöscht, nicht storniert."));
    if (bill.kind == Detail::KindPayload::storno || bill.status == Status::storniert)
        throw ApiFailure::validation(QStringLiteral("Die Rechnung ist bereits storniert."));
    requireNotDeducted(db, caller, bill);
    NewInvoice cancellation{.type = QStringLiteral("rechnung"),
                            .kind = QStringLiteral("storno"),
                            .projectId = bill.projectId,
                            .contactId = bill.contactId,
                            .taxRate = bill.taxRate,
                            .pricingMode = KeldoraAPI::rawValue(bill.pricingMode),
                            .taxNote = bill.taxNote,
                            .discountKind = KeldoraAPI::rawValue(bill.discountKind),
                            .discountValue = bill.discountValue,
                            .intro = QStringLiteral("Stornorechnung zu Rechnung %1").arg(bill.number),
                            .serviceDate = dayOf(bill.serviceDate),
                            .stornoOfId = bill.id,
                            .customerVatId = bill.customerVatId,
                            .lines = linesOf(bill)};
    // A final invoice's cancellation gives back each deposit it deducted, line by line.
    if (holdsDeduction(bill.depositSnapshot))
        cancellation.depositSnapshot = QString::fromUtf8(bill.depositSnapshot.toJson());
    for (NewLine &line : cancellation.lines)
        line.quantityMilli = -line.quantityMilli;
    const qint64 id = insertInvoice(db, caller, cancellation);
    // It names the recipient its invoice named, whatever became of the contact since.
    db.prepare("UPDATE invoices SET status = 'gesendet', billing_name = ?, billing_address = ? WHERE id = ?")
        .bind(1, bill.billingName)
        .bind(2, bill.billingAddress)
        .bind(3, id)
        .run();
    const QString number = finalizeInvoice(db, caller, readInvoice(db, caller, id));
    db.prepare("UPDATE invoices SET status = 'storniert', cancelled_at = ? WHERE id = ?")
        .bind(1, storedNow())
        .bind(2, bill.id)
        .run();
    // An offer converted into the cancelled invoice is converted no longer: its corrected invoice is made anew.
    db.prepare("UPDATE invoices SET converted_to_id = NULL WHERE converted_to_id = ?").bind(1, bill.id).run();
    noteOnProject(db, bill, QStringLiteral("Rechnung %1 storniert (%2)").arg(bill.number, number));
    return {.result = {id, number}};
}

// Whether the offer's plan has issued its invoices (a cancelled one counts as not issued).
bool planStarted(Database &db, qint64 offerId)
{
    auto started =
        db.prepare("SELECT 1 FROM invoices WHERE source_offer_id = ? AND plan_step IS NOT NULL AND kind <> 'storno'");
    started.bind(1, offerId);
    return started.step();
}

// Whether an invoice over the whole offer (its conversion, or its plan's final invoice) was made from it
// and not cancelled.
bool wholeInvoiceStands(Database &db, qint64 offerId)
{
    auto whole = db.prepare("SELECT 1 FROM invoices WHERE source_offer_id = ? AND kind IN ('standard', 'schluss') "
                            "AND status <> 'storniert'");
    whole.bind(1, offerId);
    return whole.step();
}

// Refuses to accept or convert an offer whose total is below zero: nothing is owed on it.
void requireOfferAboveZero(const Detail &offer)
{
    if (offer.grossCents < 0)
        throw ApiFailure::validation(QStringLiteral("Ein Angebot mit einem Gesamtbetrag unter 0 € (%1) kann weder "
                                                    "angenommen noch in eine Rechnung umgewandelt werden.")
                                         .arg(euroText(offer.grossCents)));
}

InvoicesConvertToInvoice::OutputOk::Body::JsonPayload
convert(Database &db, const Caller &caller, const InvoicesConvertToInvoice::Input::Body::JsonPayload &params)
{
    const Detail offer = billedVersion(db, requireOffer(db, caller, params.offerId));
    requireOfferAboveZero(offer);
    // An invoice over the whole offer, its conversion or the final invoice its plan issued, bills it
    // already until it is cancelled; then the corrected one is made the same way.
    if (wholeInvoiceStands(db, offer.id))
        throw ApiFailure::validation(planStarted(db, offer.id)
                                         ? QStringLiteral("Der Zahlungsplan dieses Angebots hat seine Rechnungen "
                                                          "bereits angelegt; es wird nicht noch einmal umgewandelt.")
                                         : QStringLiteral("Aus diesem Angebot wurde bereits eine Rechnung erstellt."));
    // After deposits the invoice over the whole offer is its final invoice, which deducts them.
    NewInvoice bill = invoiceFrom(
        db, offer, hasDeposits(db, caller, offer.id) ? QStringLiteral("schluss") : QStringLiteral("standard"));
    bill.intro = offer.intro;
    bill.notes = offer.notes;
    // The day by which the offer is to be paid is the invoice's, which bills it.
    bill.dueDate = dayOf(offer.dueDate);
    bill.lines = linesOf(offer);
    qint64 id = 0;
    keepWithinOffer(db, caller, offer.id, [&] {
        id = insertInvoice(db, caller, bill);
        db.prepare("UPDATE invoices SET converted_to_id = ? WHERE id = ?").bind(1, id).bind(2, offer.id).run();
    });
    return {.result = {id}};
}

// The deposit invoices of an offer's plan and its final invoice, as drafts dated by the plan's rules.
std::optional<qint64> startPlan(Database &db, const Caller &caller, const Detail &offer)
{
    if (planStarted(db, offer.id))
        throw ApiFailure::validation(QStringLiteral("Der Zahlungsplan dieses Angebots läuft bereits."));

    const std::optional<QDate> eventDay = projectEventDay(db, offer.projectId);
    const QList<PlannedInvoice> plan = plannedInvoices(*offer.paymentPlan, offer.grossCents, studioToday(), eventDay);
    // The plan's final invoice bills the offer's rest: its deposits have to fit into what the
    // invoices made from the offer before it left.
    qint64 deposits = 0;
    for (const PlannedInvoice &planned : plan)
        deposits += planned.step == restStep ? 0 : planned.amountCents;
    if (const qint64 left = leftToBill(db, caller, offer); deposits > left)
        throw ApiFailure::validation(QStringLiteral("Die Anzahlungen des Zahlungsplans (%1) sind höher als der noch "
                                                    "nicht berechnete Teil des Angebots (%2).")
                                         .arg(euroText(deposits), euroText(left)));

    std::optional<qint64> restId;
    for (const PlannedInvoice &planned : plan) {
        const bool rest = planned.step == restStep;
        NewInvoice invoice = invoiceFrom(db, offer, rest ? QStringLiteral("schluss") : QStringLiteral("anzahlung"));
        invoice.planStep = planned.step;
        invoice.dueDate = planned.dueDate;
        if (rest) {
            invoice.intro =
                QStringLiteral("%1 zu Angebot %2; die Anzahlungen werden abgezogen.").arg(planned.label, offer.number);
            invoice.lines = linesOf(offer);
        } else {
            // A deposit is a gross amount: its one line carries it with the tax included.
            invoice.discountKind = QStringLiteral("none");
            invoice.discountValue = 0;
            invoice.pricingMode = offer.taxRate > 0 ? QStringLiteral("brutto") : QStringLiteral("netto");
            invoice.lines = {
                {QStringLiteral("%1 zu Angebot %2").arg(planned.label, offer.number),
                 planned.share ? std::optional(*planned.share + QStringLiteral(" des Angebotsbetrags")) : std::nullopt,
                 1000, planned.amountCents}};
        }
        const qint64 id = insertInvoice(db, caller, invoice);
        if (planned.issueDate)
            db.prepare("UPDATE invoices SET issue_date = ? WHERE id = ?")
                .bind(1, storedDay(*planned.issueDate))
                .bind(2, id)
                .run();
        if (rest)
            restId = id;
    }
    return restId;
}

InvoicesAcceptManually::OutputOk::Body::JsonPayload
accept(Database &db, const Caller &caller, const InvoicesAcceptManually::Input::Body::JsonPayload &params)
{
    const Detail offer = requireOffer(db, caller, params.offerId);
    if (offer.status == Status::storniert)
        throw ApiFailure::validation(QStringLiteral("Das Angebot ist storniert."));
    InvoicesAcceptManually::OutputOk::Body::JsonPayload reply;
    // What its customer accepts, and what is billed from then on, is the offer as their link shows it,
    // not changes saved since and not sent.
    keepWithinOffer(db, caller, offer.id, [&] {
        if (offer.status != Status::angenommen) {
            db.prepare("UPDATE invoices SET status = 'angenommen', accepted_at = ? WHERE id = ?")
                .bind(1, storedNow())
                .bind(2, offer.id)
                .run();
            keepAcceptedOffer(db, offer.id);
            noteOnProject(db, offer, QStringLiteral("Angebot %1 angenommen").arg(offer.number));
        }
        const Detail accepted = billedVersion(db, readInvoice(db, caller, offer.id));
        requireOfferAboveZero(accepted);
        if (accepted.paymentPlan) {
            reply.result.restId = startPlan(db, caller, accepted);
            issueDuePlanInvoices(db, caller);
        }
    });
    return reply;
}

} // namespace InvoiceLifecycleHandlers
} // namespace

void addInvoiceLifecycleHandlers(RpcRegistry &registry)
{
    using namespace InvoiceLifecycleHandlers;
    registry.add(QStringLiteral("invoices.finalize"), &finalize);
    registry.add(QStringLiteral("invoices.send"), &send);
    registry.add(QStringLiteral("invoices.storno"), &storno);
    registry.add(QStringLiteral("invoices.convertToInvoice"), &convert);
    registry.add(QStringLiteral("invoices.acceptManually"), &accept);
}

} // namespace KeldoraServer
