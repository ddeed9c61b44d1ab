#pragma once

#include "Sheets/InvoiceEditor/InvoiceEditorRequest.h"

#include "KeldoraKit/PaymentPlanMath.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QDate>
#include <QList>
#include <QStringList>
#include <QUuid>

#include <optional>

namespace Keldora {

// One position as the user types it; the texts become thousandths and cents only for the totals and
// the save.
struct EditorItem {
    QUuid id = QUuid::createUuid(); // the row's identity, never sent
    QString name;
    QString description;
    QString quantity = QStringLiteral("1");
    QString price = QStringLiteral("0,00");

    // A new empty position: no name, quantity "1", price "0,00".
    static EditorItem blank() { return {}; }
    // No name besides spaces and tabs, and the price exactly "0,00".
    bool isBlank() const;
    // The position for the totals: what does not read as a number (or leaves 64 bits) counts as 0.
    KeldoraKit::InvoiceMath::LineItem line() const;
    // The row's own total, rounded like the lines of the totals.
    qint64 rowCents() const;
};

// A product or service of the catalogue, its price in the studio's pricing mode.
struct CatalogEntry {
    QString name;
    std::optional<QString> description;
    qint64 cents{};
    std::optional<KeldoraKit::PaymentPlan> plan; // a service's package plan
};

struct EditorProject {
    qint64 id{};
    QString title;
};

struct EditorContact {
    qint64 id{};
    QString name;
    QList<EditorProject> projects;
};

// Everything the offer and invoice editor holds while it is open, and what follows from it: the
// totals, the checks that decide whether it may be saved, and the body "invoices.save" is sent.
// Nothing here talks to the server.
struct InvoiceEditorDraft {
    InvoiceEditorRequest request;
    KeldoraKit::TaxSettings tax; // the studio's, refreshed when the editor loads

    bool loaded = false;
    // Why a stored document could not be loaded; the editor then offers a retry and cannot save.
    std::optional<QString> loadFailure;

    std::optional<qint64> invoiceId;
    bool goneOut = false; // a stored document that is no draft any more: sent, or an offer accepted
    std::optional<qint64> projectId;
    std::optional<qint64> contactId;
    QString type = QStringLiteral("angebot");
    qint64 taxRate = 19;
    bool customRate = false;
    KeldoraKit::PricingMode pricingMode = KeldoraKit::PricingMode::netto;
    QString taxNote;
    QString discountKind = QStringLiteral("none");
    QString discountValue = QStringLiteral("0");
    std::optional<QDate> dueDate;
    std::optional<QDate> serviceDate;
    std::optional<QDate> validUntil;
    QString intro;
    QString notes;
    QList<EditorItem> items{EditorItem::blank()};
    QList<CatalogEntry> catalog;
    std::optional<KeldoraKit::PaymentPlan> plan;
    bool hadPlan = false;
    bool useRates = false;
    QList<KeldoraKit::Installment> rates;
    QString customerVatId;
    std::optional<KeldoraKit::PaymentPlan> defaultPlan;
    QList<EditorContact> contacts;

    explicit InvoiceEditorDraft(InvoiceEditorRequest request = {});

    bool isOffer() const { return type == u"angebot"; }
    bool isInvoice() const { return type == u"rechnung"; }
    // "Beleg bearbeiten", "Neues Angebot", "Neue Rechnung".
    QString title() const;

    // The math: positions in order (blank names included), the discount in cents ("fixed") or whole
    // percent (0 while its text is none the document can carry), net pricing at 0 %.
    QList<KeldoraKit::InvoiceMath::LineItem> lines() const;
    qint64 discountAmount() const;
    // The discount as the document stores it: cents, or a whole percent; none for a text that is no
    // such value ("7,5" %, no number at all).
    std::optional<qint64> readDiscount() const;
    KeldoraKit::PricingMode effectivePricingMode() const;
    KeldoraKit::InvoiceMath::Totals totals() const;
    KeldoraKit::PaymentPlanMath::PlanTotalsInput planInput() const;

    // The checks: a plan's messages that come from the document (customer, project), the plan's
    // messages of an offer, the instalments' messages of an invoice (`today` the earliest due day).
    QStringList planContextErrors(const KeldoraKit::PaymentPlan &plan) const;
    QStringList planErrors() const;
    QStringList rateErrors(QDate today) const;
    // The message for a discount the document cannot carry as typed; none when it can.
    std::optional<QString> discountError() const;
    // The messages a discount typed as `value` may get, of each kind.
    static QStringList discountErrorsFor(const QString &value);
    // The notice for a total below zero: such a document is stored as a draft but neither finalised
    // nor sent; one that has gone out is not stored so at all.
    std::optional<QString> totalNotice() const;
    // The notices a total below zero may get, of a document that has gone out or not.
    static QStringList totalNotices();
    bool refusesTotal() const;
    bool hasNamedItem() const;
    bool needsCustomer() const;
    bool needsTaxNote() const;
    bool canSave(QDate today) const;

    // "Einzelpreis €", "Einzelpreis brutto €", "Einzelpreis netto €".
    QString priceLabel() const;

    // Customer and project: the pickers show for a new document opened without a customer; another
    // customer drops a project that is not one of theirs.
    bool showsCustomerPickers() const;
    const EditorContact *chosenContact() const;
    void chooseContact(std::optional<qint64> id);
    // The Austrian note on the customer's VAT number, shown above the threshold; a warning while the
    // number is empty.
    bool showsUidNote() const;
    bool uidNoteWarns() const;

    // Positions and the catalogue: a catalogue price in the editor's pricing mode; appending drops
    // the blank positions first; an offer without a plan takes the plan of an inserted service.
    qint64 fromCatalog(qint64 cents) const;
    void addItem();
    void removeItem(const QUuid &id);
    void append(EditorItem item);
    void insertFromCatalog(const CatalogEntry &entry);

    // Tax: a picker tag ("19", "0", "custom"), a typed rate (held within 0 to 100), the pricing mode
    // with the prices converted, the quick texts for a 0 % reason.
    void selectRate(const QString &tag);
    void setCustomRate(qint64 rate);
    QString rateTag() const;
    void switchPricingMode(KeldoraKit::PricingMode mode);
    QStringList zeroNotes() const;

    // Plan and instalments: on keeps a plan or takes the default (else the standard) plan; the hint
    // of a stored invoice whose instalments do not add up.
    void setUsePlan(bool on);
    bool showsRatesHint() const;

    // What "invoices.save" is sent; `planAsNull` when a stored offer's plan was removed, and the body
    // then carries "paymentPlan": null.
    bool sendsPlanAsNull() const;
    KeldoraAPI::JSONValue body() const;
};

} // namespace Keldora
