#include "OfferBilling.h"

#include "ApiFailure.h"
#include "Database.h"
#include "Handlers/DepositDeductions.h"
#include "Handlers/InvoiceMoney.h"
#include "Handlers/InvoiceRecord.h"
#include "Handlers/IssuedForms.h"
#include "Handlers/OperationCall.h"
#include "Handlers/TaxReason.h"

#include <algorithm>

namespace KeldoraServer {

namespace {

using Detail = Components::Schemas::InvoiceDetail;

// The invoices made from the offer whose kind `kinds` admits ("kind <> 'storno'"), cancelled ones left
// out, in the order they were made.
QList<Detail> offerInvoices(Database &db, const Caller &caller, qint64 offerId, const char *kinds)
{
    auto rows =
        db.prepare((QByteArray("SELECT id FROM invoices WHERE source_offer_id = ? AND status <> 'storniert' AND ")
                    + kinds + " ORDER BY id")
                       .constData());
    rows.bind(1, offerId);
    QList<qint64> ids;
    while (rows.step())
        ids.append(rows.integer(0));
    QList<Detail> invoices;
    for (const qint64 id : ids)
        invoices.append(readInvoice(db, caller, id));
    return invoices;
}

// Those that bill: every kind but a cancellation.
QList<Detail> billingInvoices(Database &db, const Caller &caller, qint64 offerId)
{
    return offerInvoices(db, caller, offerId, "kind <> 'storno'");
}

// Its deposit invoices.
QList<Detail> offerDeposits(Database &db, const Caller &caller, qint64 offerId)
{
    return offerInvoices(db, caller, offerId, "kind = 'anzahlung'");
}

// Refuses when one of the invoices made from the offer deducts more than it bills, whether the offer
// is still there or not; returns what they bill together.
qint64 requireNoneDeductsMore(Database &db, const Caller &caller, qint64 offerId)
{
    qint64 billed = 0;
    for (const Detail &invoice : billingInvoices(db, caller, offerId)) {
        if (invoice.payableCents < 0)
            throw ApiFailure::validation(
                QStringLiteral("Die Anzahlungen (%1) übersteigen den Betrag der Schlussrechnung (%2).")
                    .arg(euroText(invoice.grossCents - invoice.payableCents), euroText(invoice.grossCents)));
        billed += invoice.payableCents;
    }
    return billed;
}

} // namespace

void requireWithinOffer(Database &db, const Caller &caller, qint64 offerId)
{
    const qint64 billed = requireNoneDeductsMore(db, caller, offerId);
    const Detail offer = billedVersion(db, readInvoice(db, caller, offerId));
    if (billed > std::max<qint64>(0, offer.grossCents))
        throw ApiFailure::validation(
            QStringLiteral("Die Rechnungen zu Angebot %1 kämen damit zusammen auf %2, mehr als das Angebot über %3.")
                .arg(offer.number, euroText(billed), euroText(offer.grossCents)));
}

qint64 leftToBill(Database &db, const Caller &caller, const Detail &offer)
{
    qint64 billed = 0;
    for (const Detail &invoice : billingInvoices(db, caller, offer.id))
        billed += invoice.payableCents;
    return std::max<qint64>(0, offer.grossCents - billed);
}

bool hasDeposits(Database &db, const Caller &caller, qint64 offerId)
{
    return !offerDeposits(db, caller, offerId).isEmpty();
}

void requireDepositWithinFinalInvoice(Database &db, const Caller &caller, qint64 offerId, qint64 grossCents)
{
    auto whole = db.prepare("SELECT id FROM invoices WHERE source_offer_id = ? AND kind IN ('schluss', 'standard') "
                            "AND number <> '' AND status <> 'storniert' ORDER BY id LIMIT 1");
    whole.bind(1, offerId);
    if (!whole.step())
        return;
    const Detail bill = readInvoice(db, caller, whole.integer(0));
    qint64 billed = 0;
    for (const Detail &invoice : billingInvoices(db, caller, offerId))
        billed += invoice.payableCents;
    const qint64 left = std::max<qint64>(0, bill.grossCents - billed);
    if (grossCents <= left)
        return;
    throw ApiFailure::validation(
        QStringLiteral("Die %1 %2 zu diesem Angebot ist bereits festgeschrieben; eine weitere Anzahlungsrechnung kann "
                       "nur noch berechnen, was eine seitdem stornierte Anzahlung offen ließ (%3).")
            .arg(bill.kind == Detail::KindPayload::schluss ? QStringLiteral("Schlussrechnung")
                                                           : QStringLiteral("Rechnung"),
                 bill.number, euroText(left)));
}

void keepWithinOffer(Database &db, const Caller &caller, std::optional<qint64> offerId,
                     const std::function<void()> &write)
{
    if (!offerId) {
        write();
        return;
    }
    // The invoices of an offer that was deleted before the offers they were made from were kept have
    // no offer left to keep within; none of them deducts more than it bills all the same.
    auto offer = db.prepare("SELECT 1 FROM invoices WHERE id = ? AND tenant_id = ?");
    offer.bind(1, *offerId).bind(2, caller.tenantId);
    const bool offerKept = offer.step();
    withinSavepoint(db, [&] {
        write();
        if (offerKept)
            requireWithinOffer(db, caller, *offerId);
        else
            requireNoneDeductsMore(db, caller, *offerId);
    });
}

void fixDeductedDeposits(Database &db, const Caller &caller, const Detail &invoice)
{
    if (invoice.kind != Detail::KindPayload::schluss || !invoice.sourceOfferId)
        return;
    const QList<Detail> deposits = offerDeposits(db, caller, *invoice.sourceOfferId);
    for (const Detail &deposit : deposits) {
        if (deposit.number.isEmpty())
            throw ApiFailure::validation(
                QStringLiteral("Eine Anzahlungsrechnung zu diesem Angebot ist noch ein Entwurf; bitte sie zuerst "
                               "festschreiben oder löschen, damit die Schlussrechnung sie abziehen kann."));
    }
    const KeldoraAPI::JSONValue snapshot = deductionSnapshot(deposits);
    db.prepare("UPDATE invoices SET deposit_snapshot = ? WHERE id = ?")
        .bind(1, QString::fromUtf8(snapshot.toJson()))
        .bind(2, invoice.id)
        .run();
}

void requireOffersTax(Database &db, const Caller &caller, qint64 offerId)
{
    auto stored = db.prepare("SELECT 1 FROM invoices WHERE id = ? AND tenant_id = ? AND type = 'angebot'");
    stored.bind(1, offerId).bind(2, caller.tenantId);
    if (!stored.step())
        return;
    const Detail offer = billedVersion(db, readInvoice(db, caller, offerId));
    const qint64 rate = offer.taxRate;
    const TaxReason reason = taxReasonOf(offer.taxNote.value_or(QString()));
    const QString offerName =
        offer.number.isEmpty() ? QStringLiteral("das Angebot") : QStringLiteral("das Angebot ") + offer.number;
    auto others = db.prepare("SELECT kind, number, tax_rate, tax_note FROM invoices WHERE source_offer_id = ? "
                             "AND kind IN ('anzahlung', 'schluss') AND status <> 'storniert' ORDER BY id");
    others.bind(1, offerId);
    while (others.step()) {
        const QString kind =
            others.text(0) == u"anzahlung" ? QStringLiteral("Anzahlungsrechnung") : QStringLiteral("Schlussrechnung");
        const QString number = others.text(1).isEmpty() ? QStringLiteral("(Entwurf)") : others.text(1);
        if (others.integer(2) != rate)
            throw ApiFailure::validation(
                QStringLiteral("Die %1 %2 hätte %3 % Umsatzsteuer, %4 aber %5 %: Anzahlungen und "
                               "Schlussrechnung tragen den Steuersatz ihres Angebots.")
                    .arg(kind, number, QString::number(others.integer(2)), offerName, QString::number(rate)));
        // Without tax the reason decides where the job is booked: every part of it by the same one.
        if (const TaxReason own = taxReasonOf(others.text(3)); rate == 0 && own != reason)
            throw ApiFailure::validation(
                QStringLiteral("Die %1 %2 nennt als Grund ohne Umsatzsteuer „%3“, %4 aber „%5“: "
                               "Anzahlungen und Schlussrechnung tragen den Steuergrund ihres Angebots.")
                    .arg(kind, number, taxReasonName(own), offerName, taxReasonName(reason)));
    }
}

} // namespace KeldoraServer
