#include "InvoicesHandlers.h"

#include "Handlers/CalendarRows.h"
#include "Handlers/DepositDeductions.h"
#include "Handlers/InvoiceMoney.h"
#include "Handlers/InvoiceRecord.h"
#include "Handlers/InvoiceWrites.h"
#include "Handlers/IssuedForms.h"
#include "Handlers/OfferBilling.h"
#include "Handlers/PaymentPlanSchedule.h"
#include "Handlers/ProjectActivity.h"
#include "Handlers/ProjectCatalogue.h"
#include "Handlers/Rows.h"
#include "Outbox.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Invoices.h"

#include <cmath>

namespace KeldoraServer {

namespace {
namespace InvoicePaymentHandlers {

using namespace Operations;
namespace Schemas = Components::Schemas;
using Detail = Schemas::InvoiceDetail;
using Status = Detail::StatusPayload;
using SyncEntry = Detail::AccountingSyncPayload::AdditionalPropertiesPayload;

// An invoice that takes payments: finalised, neither a cancellation nor cancelled.
Detail requirePayable(Database &db, const Caller &caller, qint64 id)
{
    Detail bill = readInvoice(db, caller, id);
    if (bill._type != Detail::_TypePayload::rechnung || bill.number.isEmpty())
        throw ApiFailure::validation(QStringLiteral("Zahlungen werden auf festgeschriebene Rechnungen gebucht."));
    if (bill.kind == Detail::KindPayload::storno || bill.status == Status::storniert)
        throw ApiFailure::validation(QStringLiteral("Auf stornierte Rechnungen werden keine Zahlungen gebucht."));
    return bill;
}

void bookPayment(Database &db, const Caller &caller, const Detail &bill, qint64 amountCents, const QString &paidAt,
                 const std::optional<QString> &note)
{
    db.prepare("INSERT INTO invoice_payments (invoice_id, amount_cents, paid_at, method, note, created_at) VALUES (?, "
               "?, ?, ?, ?, ?)")
        .bind(1, bill.id)
        .bind(2, amountCents)
        .bind(3, paidAt)
        .bind(4, QStringLiteral("ueberweisung"))
        .bind(5, note)
        .bind(6, storedNow())
        .run();
    settlePayments(db, caller, bill.id);
    if (bill.projectId) {
        recordChange(db, *bill.projectId, ActivityKind::invoicePaid,
                     QStringLiteral("Zahlung über %1 zu Rechnung %2").arg(euroText(amountCents), bill.number));
    }
}

// Refuses a payment on a day after the studio's today: a payment is booked once it came in.
void requireReceived(const QDate &day)
{
    if (day > studioToday())
        throw ApiFailure::validation(QStringLiteral("Der Zahlungseingang am %1 liegt in der Zukunft; bitte den Tag "
                                                    "angeben, an dem die Zahlung eingegangen ist.")
                                         .arg(day.toString(QStringLiteral("dd.MM.yyyy"))));
}

// A payment's date: a calendar day or an instant, not after today; today when none is given.
QString paymentDate(const std::optional<QString> &text)
{
    if (!text)
        return storedNow();
    if (const auto day = dayFromText(*text)) {
        requireBillingDay(*day, *text);
        requireReceived(*day);
        return storedDay(*day);
    }
    const QDateTime instant = storedDate(*text);
    if (!instant.isValid())
        throw ApiFailure::validation(QStringLiteral("„%1“ ist kein gültiges Zahlungsdatum.").arg(*text));
    requireBillingDay(instant.toUTC().date(), *text);
    requireReceived(studioDay(instant));
    return storedInstant(instant);
}

InvoicesRecordPayment::OutputOk::Body::JsonPayload
recordPayment(Database &db, const Caller &caller, const InvoicesRecordPayment::Input::Body::JsonPayload &params)
{
    const Detail bill = requirePayable(db, caller, params.id);
    if (params.amountCents < 1)
        throw ApiFailure::validation(QStringLiteral("Der Betrag muss größer als 0 € sein."));
    if (const qint64 open = openCents(bill); params.amountCents > open)
        throw ApiFailure::validation(
            QStringLiteral("Der Betrag ist höher als der offene Betrag (%1).").arg(euroText(open)));
    bookPayment(db, caller, bill, params.amountCents, paymentDate(params.paidAt), params.note);
    return {};
}

InvoicesDeletePayment::OutputOk::Body::JsonPayload
deletePayment(Database &db, const Caller &caller, const InvoicesDeletePayment::Input::Body::JsonPayload &params)
{
    auto payment = db.prepare("SELECT p.invoice_id, i.status, i.number FROM invoice_payments p JOIN invoices i ON "
                              "i.id = p.invoice_id WHERE p.id = ? AND i.tenant_id = ?");
    payment.bind(1, params.paymentId).bind(2, caller.tenantId);
    if (!payment.step())
        throw ApiFailure::notFound(QStringLiteral("Die Zahlung wurde nicht gefunden."));
    const qint64 invoiceId = payment.integer(0);
    // The payments of a cancelled invoice belong to its books as they were when it was cancelled.
    if (payment.text(1) == u"storniert")
        throw ApiFailure::validation(
            QStringLiteral("Die Rechnung %1 ist storniert; ihre Zahlungen bleiben, wie sie gebucht wurden.")
                .arg(payment.text(2)));
    db.prepare("DELETE FROM invoice_payments WHERE id = ?").bind(1, params.paymentId).run();
    settlePayments(db, caller, invoiceId);
    return {};
}

InvoicesMarkPaid::OutputOk::Body::JsonPayload markPaid(Database &db, const Caller &caller,
                                                       const InvoicesMarkPaid::Input::Body::JsonPayload &params)
{
    // The rest is booked as a payment, so that the payments always add up to what was paid.
    const Detail bill = requirePayable(db, caller, params.id);
    if (const qint64 open = openCents(bill); open > 0) {
        bookPayment(db, caller, bill, open, storedNow(), QStringLiteral("Als bezahlt markiert"));
    } else {
        db.prepare("UPDATE invoices SET status = 'bezahlt', paid_at = ? WHERE id = ?")
            .bind(1, storedNow())
            .bind(2, bill.id)
            .run();
        if (bill.status != Status::bezahlt)
            startPaidWorkflows(db, caller, bill);
    }
    return {};
}

InvoicesRescheduleInstallment::OutputOk::Body::JsonPayload
reschedule(Database &db, const Caller &caller, const InvoicesRescheduleInstallment::Input::Body::JsonPayload &params)
{
    const Detail bill = readInvoice(db, caller, params.id);
    if (!bill.installments || params.installmentIndex < 0 || params.installmentIndex >= bill.installments->size())
        throw ApiFailure::notFound(QStringLiteral("Die Rate wurde nicht gefunden."));
    const auto due = dayFromText(params.dueDate);
    if (!due)
        throw ApiFailure::validation(QStringLiteral("„%1“ ist kein gültiges Datum.").arg(params.dueDate));
    requireBillingDay(*due, params.dueDate);
    const QString note = params.note.value_or(QString()).trimmed();
    db.prepare("INSERT INTO plan_adjustments (invoice_id, installment_index, due_date, note, created_at) VALUES (?, ?, "
               "?, ?, ?)")
        .bind(1, bill.id)
        .bind(2, params.installmentIndex)
        .bind(3, dayText(*due))
        .bind(4, note.isEmpty() ? std::nullopt : std::optional(note))
        .bind(5, storedNow())
        .run();
    return {};
}

InvoicesCreateDeposit::OutputOk::Body::JsonPayload
createDeposit(Database &db, const Caller &caller, const InvoicesCreateDeposit::Input::Body::JsonPayload &params)
{
    const Detail offer = billedVersion(db, readInvoice(db, caller, params.offerId));
    if (offer._type != Detail::_TypePayload::angebot)
        throw ApiFailure::validation(QStringLiteral("Anzahlungsrechnungen entstehen aus einem Angebot."));
    if (params.percent.has_value() == params.grossCents.has_value())
        throw ApiFailure::validation(QStringLiteral("Bitte entweder Prozent oder einen Bruttobetrag angeben."));
    qint64 gross = 0;
    QString share;
    if (params.percent) {
        if (!std::isfinite(*params.percent) || *params.percent <= 0 || *params.percent > 100)
            throw ApiFailure::validation(QStringLiteral("Bitte 1–100 Prozent angeben."));
        // The share is billed in hundredths of a percent, and the line names the share it billed.
        const qint64 hundredths = std::llround(*params.percent * 100);
        gross = roundedDivision(offer.grossCents * hundredths, 10000);
        share = QStringLiteral("%1 % des Angebotsbetrags").arg(QLocale(QLocale::German).toString(hundredths / 100.0));
    } else {
        gross = *params.grossCents;
    }
    if (gross < 1)
        throw ApiFailure::validation(QStringLiteral("Ungültiger Betrag."));
    requireWithinBounds(gross, QStringLiteral("Der Betrag einer Anzahlung"));
    if (const qint64 left = leftToBill(db, caller, offer); gross > left)
        throw ApiFailure::validation(
            QStringLiteral("Die Anzahlung (%1) ist höher als der noch nicht berechnete Teil des Angebots (%2).")
                .arg(euroText(gross), euroText(left)));
    requireDepositWithinFinalInvoice(db, caller, offer.id, gross);
    const KeldoraAPI::JSONValue snapshot = KeldoraAPI::JSONValue::object(
        {{QStringLiteral("offerNumber"), KeldoraAPI::JSONValue::string(offer.number)},
         {QStringLiteral("offerGrossCents"), KeldoraAPI::JSONValue::number(double(offer.grossCents))},
         {QStringLiteral("grossCents"), KeldoraAPI::JSONValue::number(double(gross))}});
    const qint64 id =
        insertInvoice(db, caller,
                      {.type = QStringLiteral("rechnung"),
                       .kind = QStringLiteral("anzahlung"),
                       .projectId = offer.projectId,
                       .contactId = offer.contactId,
                       .taxRate = offer.taxRate,
                       .pricingMode = offer.taxRate > 0 ? QStringLiteral("brutto") : QStringLiteral("netto"),
                       .taxNote = offer.taxNote,
                       .sourceOfferId = offer.id,
                       .customerVatId = offer.customerVatId,
                       .depositSnapshot = QString::fromUtf8(snapshot.toJson()),
                       .lines = {{QStringLiteral("Anzahlung zu Angebot %1").arg(offer.number),
                                  share.isEmpty() ? std::nullopt : std::optional(share), 1000, gross}}});
    // A final draft that the new deposit is deducted from must still bill at least as much.
    requireWithinOffer(db, caller, offer.id);
    return {.result = {id}};
}

// What accounting receives of an invoice: number, day of issue, what it asks to be paid in cents (a
// final invoice what it bills beyond its deposits, which a hand-over of their own brought), its rate
// and the deposits it deducts: "RE-2026-0004;2026-03-01;105000;19;RE-2026-0002,RE-2026-0003".
QString accountingRecord(const Detail &bill)
{
    QStringList deposits;
    for (const DeductedDeposit &deposit : deductedDeposits(bill))
        deposits.append(deposit.number);
    return QStringList{bill.number, bill.issueDate.toUTC().date().toString(Qt::ISODate),
                       QString::number(bill.payableCents), QString::number(bill.taxRate), deposits.join(u',')}
        .join(u';');
}

InvoicesSyncAccounting::OutputOk::Body::JsonPayload
syncAccounting(Database &db, const Caller &caller, const InvoicesSyncAccounting::Input::Body::JsonPayload &params)
{
    const Detail bill = readInvoice(db, caller, params.id);
    if (bill._type != Detail::_TypePayload::rechnung || bill.number.isEmpty())
        throw ApiFailure::validation(QStringLiteral("Nur festgeschriebene Rechnungen gehen an die Buchhaltung."));
    const auto settings = workspaceSettings(db, caller.tenantId);
    Detail::AccountingSyncPayload sync = bill.accountingSync.value_or(Detail::AccountingSyncPayload());
    bool handedOver = false;
    for (const auto &provider :
         settings ? settings->integrations.providers : decltype(settings->integrations.providers)()) {
        if (provider.category != u"Buchhaltung" || !provider.enabled)
            continue;
        handedOver = true;
        if (!provider.configured) {
            sync.additionalProperties.insert(provider.id,
                                             {SyncEntry::StatusPayload::error, QStringLiteral("Zugangsdaten fehlen.")});
            continue;
        }
        // Each euro goes over once: a repeat hands over nothing new.
        if (const auto done = sync.additionalProperties.constFind(provider.id);
            done != sync.additionalProperties.cend() && done->status == SyncEntry::StatusPayload::ok)
            continue;
        recordHandOver(db, caller.tenantId, provider.id, provider.name, QStringLiteral("Rechnung %1").arg(bill.number),
                       accountingRecord(bill));
        sync.additionalProperties.insert(provider.id, {SyncEntry::StatusPayload::ok, std::nullopt});
    }
    if (!handedOver)
        throw ApiFailure::validation(
            QStringLiteral("Keine Buchhaltung verbunden – bitte unter Integrationen verbinden."));
    db.prepare("UPDATE invoices SET accounting_sync = ? WHERE id = ?").bind(1, jsonColumn(sync)).bind(2, bill.id).run();
    return {};
}

} // namespace InvoicePaymentHandlers
} // namespace

void addInvoicePaymentHandlers(RpcRegistry &registry)
{
    using namespace InvoicePaymentHandlers;
    registry.add(QStringLiteral("invoices.recordPayment"), &recordPayment);
    registry.add(QStringLiteral("invoices.deletePayment"), &deletePayment);
    registry.add(QStringLiteral("invoices.markPaid"), &markPaid);
    registry.add(QStringLiteral("invoices.rescheduleInstallment"), &reschedule);
    registry.add(QStringLiteral("invoices.createDeposit"), &createDeposit);
    registry.add(QStringLiteral("invoices.syncAccounting"), &syncAccounting);
}

} // namespace KeldoraServer
