#pragma once

#include "Caller.h"

#include "KeldoraAPI/Schemas/InvoiceDetail.h"

#include <QDate>
#include <QList>
#include <QString>

#include <optional>

namespace KeldoraServer {

class Database;

// What the handlers of offers and invoices share when they write one: numbering, the studio's tax
// rules, new records with their lines, and the status that follows from the payments.

// The studio's tax rules as its settings give them.
struct TaxRules {
    bool smallBusiness = false;
    QString country = QStringLiteral("DE");
    // The note a small business prints in place of the VAT.
    QString smallBusinessNote() const;
};
TaxRules taxRules(Database &db, qint64 tenantId);

struct NewLine {
    QString name;
    std::optional<QString> description;
    qint64 quantityMilli = 1000;
    qint64 unitPriceCents = 0;
};

// A new offer or invoice; the fields not named here start empty.
struct NewInvoice {
    QString type; // "angebot" or "rechnung"
    QString kind = QStringLiteral("standard");
    std::optional<qint64> projectId;
    std::optional<qint64> contactId;
    qint64 taxRate = 19;
    QString pricingMode = QStringLiteral("netto");
    std::optional<QString> taxNote;
    QString discountKind = QStringLiteral("none");
    qint64 discountValue = 0;
    std::optional<QString> intro;
    std::optional<QString> notes;
    std::optional<QDate> dueDate;
    std::optional<QDate> serviceDate;
    std::optional<qint64> sourceOfferId;
    std::optional<qint64> planStep;
    std::optional<qint64> stornoOfId;
    std::optional<QString> customerVatId;
    QString depositSnapshot = QStringLiteral("null");
    QList<NewLine> lines;
};
// Stores it (an offer gets its number at once) and returns its id.
qint64 insertInvoice(Database &db, const Caller &caller, const NewInvoice &invoice);
// Replaces the lines of an offer or invoice.
void writeLines(Database &db, qint64 invoiceId, const QList<NewLine> &lines);

// The stored form of a calendar day (an invoice's dates): midnight UTC of it, as it travels.
QString storedDay(const QDate &day);

// Refuses an offer or invoice whose total is below zero: what corrects a bill is its storno, which
// names the bill it corrects. The first form is the rule for a total about to be stored.
void requireNonNegativeTotal(bool offer, qint64 grossCents);
void requireNonNegativeTotal(const Components::Schemas::InvoiceDetail &invoice);
// Gives an invoice without a number its number and returns it; a total below zero only for a storno.
// A final invoice fixes then what it deducts for its deposits, an invoice made from an offer is held
// to what the offer leaves to bill (OfferBilling.h), and an invoice of a payment plan falls due by the
// plan's term, counted from that day.
QString finalizeInvoice(Database &db, const Caller &caller, const Components::Schemas::InvoiceDetail &invoice);
// Whether the invoice is a numbered final invoice whose deposits cover all it bills: nothing is left
// to pay on it.
bool coveredByDeposits(const Components::Schemas::InvoiceDetail &invoice);
// Sets the status that the payments of a finalised invoice give: paid, partly paid, or without any
// what it was before them (sent, or a finalised draft that never went out); a final invoice covered
// by its deposits is paid. An invoice that becomes paid so starts its project's
// automations of a paid invoice.
void settlePayments(Database &db, const Caller &caller, qint64 invoiceId);
// Starts the automations of a paid invoice for the invoice's project, if it has one.
void startPaidWorkflows(Database &db, const Caller &caller, const Components::Schemas::InvoiceDetail &invoice);

} // namespace KeldoraServer
