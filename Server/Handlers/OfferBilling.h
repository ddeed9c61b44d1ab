#pragma once

#include "Caller.h"

#include "KeldoraAPI/Schemas/InvoiceDetail.h"

#include <QString>

#include <functional>

namespace KeldoraServer {

class Database;

// What the invoices made from one offer bill together: its deposits, the invoices of its payment plan
// and its final or converted invoice, each with what it bills beyond the deposits it deducts. They
// never come to more than the offer, so that each euro of it is billed once; a cancelled invoice and
// a cancellation bill nothing. An accepted offer counts as it was accepted (IssuedForms.h: `billedVersion`).

// What the offer leaves to bill: its total less what those invoices bill, drafts included, never
// below 0.
qint64 leftToBill(Database &db, const Caller &caller, const Components::Schemas::InvoiceDetail &offer);
// Whether the offer has deposit invoices that were not cancelled, drafts included.
bool hasDeposits(Database &db, const Caller &caller, qint64 offerId);

// Refuses a new deposit invoice of `grossCents` from the offer `offerId` beyond what its numbered
// final invoice (or the invoice over the whole offer), not cancelled, leaves: that invoice fixed what
// it deducts, so a later deposit may only bill again what a deposit cancelled since left open, not
// what raising the offer added, which no invoice would deduct.
void requireDepositWithinFinalInvoice(Database &db, const Caller &caller, qint64 offerId, qint64 grossCents);

// Refuses, as the request's refusal, when the invoices made from the offer `offerId` bill more than
// it or one of them deducts more than it bills.
void requireWithinOffer(Database &db, const Caller &caller, qint64 offerId);

// Runs `write`, which changes the offer `offerId` or an invoice made from it, and refuses it, undoing
// what it wrote, when the offer's invoices then bill more than the offer or one of them deducts more
// than it bills (this also where the offer is gone). Without an offer it only runs `write`.
void keepWithinOffer(Database &db, const Caller &caller, std::optional<qint64> offerId,
                     const std::function<void()> &write);

// What a final invoice that is being finalised deducts, fixed from then on whatever becomes of its
// deposits: the offer's deposit invoices that are finalised and not cancelled, kept with their numbers
// as the invoice's deposit snapshot. Refuses while a deposit of the offer is still a draft, which
// the invoice would otherwise bill a second time.
void fixDeductedDeposits(Database &db, const Caller &caller, const Components::Schemas::InvoiceDetail &invoice);

// Refuses when a deposit invoice of the offer `offerId` or its final invoice, cancelled ones left out,
// carries another tax rate than the offer, or, without tax, another reason for it (TaxReason.h): the
// final invoice takes each deposit off with the tax that deposit stated, so that the job is billed and
// booked at one rate on one account. Making them copies the offer's rate and note; saving a document is
// the one road that sets them of its own. Nothing without the offer.
void requireOffersTax(Database &db, const Caller &caller, qint64 offerId);

} // namespace KeldoraServer
