/*
 * Reads the typed fields of an offer or invoice into totals, messages for the user and the JSON
 * object for the save. Amounts stay as texts and are read again on each call, so no total is
 * cached that could go stale after an edit. Positions, discount, tax rate and effective pricing
 * mode meet in planInput(), which feeds both totals() and the plan check, so the two work on the
 * same figures. canSave() combines the blocking checks, while body() runs none of them: a caller
 * has to ask canSave() first. The document type decides whether the payment plan or the
 * instalments count.
 */
#include "InvoiceEditorDraft.h"

#include "UI/PlainText.h"

#include "KeldoraKit/CentsArithmetic.h"
#include "KeldoraKit/Installments.h"
#include "KeldoraKit/InvoiceMathText.h"
#include "KeldoraKit/PlanCalendar.h"
#include "KeldoraKit/PlanRecode.h"

#include <algorithm>

namespace Keldora {

using KeldoraAPI::JSONValue;
using KeldoraKit::PricingMode;
namespace InvoiceMath = KeldoraKit::InvoiceMath;
namespace PlanMath = KeldoraKit::PaymentPlanMath;
namespace TaxCountries = KeldoraKit::TaxCountries;

namespace {

// The number passes through a double, which holds whole numbers exactly up to 2^53; cents and ids
// beyond that would be rounded.
JSONValue integer(qint64 value)
{
    return JSONValue::number(static_cast<double>(value));
}

JSONValue day(QDate date)
{
    return JSONValue::string(PlanMath::isoDate(date));
}

QString pricingText(PricingMode mode)
{
    return mode == PricingMode::brutto ? QStringLiteral("brutto") : QStringLiteral("netto");
}

// Every kind other than "fixed" gets the percent message, in line with readDiscount(), which reads
// every other kind as a percent.
QString discountErrorOf(QStringView kind, const QString &value)
{
    if (kind == u"fixed")
        return QStringLiteral("Der Rabatt „%1“ ist kein Betrag in Euro.").arg(value);
    return QStringLiteral("Ein Rabatt in Prozent ist eine ganze Zahl, nicht „%1“; einen genaueren Rabatt "
                          "bitte als Betrag in € angeben.")
        .arg(value);
}

QString totalNoticeOf(bool goneOut)
{
    if (goneOut)
        return QStringLiteral(
            "Der Gesamtbetrag liegt unter 0 €: so lässt sich der bereits versendete Beleg nicht sichern. "
            "Eine Korrektur ist eine Stornorechnung zur ursprünglichen Rechnung.");
    return QStringLiteral(
        "Der Gesamtbetrag liegt unter 0 €: so kann der Beleg nur als Entwurf gesichert, aber weder "
        "festgeschrieben noch versendet werden. Eine Korrektur ist eine Stornorechnung zur ursprünglichen "
        "Rechnung.");
}

} // namespace

// The price is compared as text, so a nameless row with "0" or an empty price is not blank.
// Description and quantity are not looked at: append() also drops a row that has only a
// description.
bool EditorItem::isBlank() const
{
    return UI::trimmedSpacesAndTabs(name).isEmpty() && price == u"0,00";
}

// Both texts become whole numbers here: quantity "1,5" counts as 1500 thousandths and price
// "20,00" as 2000 cents.
InvoiceMath::LineItem EditorItem::line() const
{
    return {InvoiceMath::milli(quantity), InvoiceMath::cents(price)};
}

qint64 EditorItem::rowCents() const
{
    return InvoiceMath::lineCents(line());
}

InvoiceEditorDraft::InvoiceEditorDraft(InvoiceEditorRequest request)
    : request(std::move(request))
{
}

// An id alone is enough for the edit title, even if the request was for a new document.
QString InvoiceEditorDraft::title() const
{
    if (invoiceId || request.kind == InvoiceEditorRequest::Kind::edit)
        return QStringLiteral("Beleg bearbeiten");
    return isOffer() ? QStringLiteral("Neues Angebot") : QStringLiteral("Neue Rechnung");
}

QList<InvoiceMath::LineItem> InvoiceEditorDraft::lines() const
{
    QList<InvoiceMath::LineItem> result;
    result.reserve(items.size());
    for (const EditorItem &item : items)
        result.append(item.line());
    return result;
}

// The 0 for an unreadable text keeps the totals computable while the user is still typing;
// discountError() reports the same text and so holds back canSave().
qint64 InvoiceEditorDraft::discountAmount() const
{
    return readDiscount().value_or(0);
}

std::optional<qint64> InvoiceEditorDraft::readDiscount() const
{
    if (discountKind == u"fixed")
        return InvoiceMath::readCents(discountValue);
    // A whole percent: "7,5" is no such value, and "7,0004" is none either. Its range is the server's
    // to check.
    const std::optional<qint64> milli = InvoiceMath::readMilli(discountValue);
    // The three tests catch different texts. "abc" gives no thousandths; "7,5" gives 7500, which
    // leaves 500 after division by 1000; "7,0004" can round to 7000 and pass that test, but its
    // unrounded value differs from 7. "7" gives 7000, passes all three and returns 7.
    if (!milli || *milli % 1000 != 0 || InvoiceMath::read(discountValue) != double(*milli / 1000))
        return std::nullopt;
    return *milli / 1000;
}

std::optional<QString> InvoiceEditorDraft::discountError() const
{
    // With the kind "none" the text is irrelevant, so leftovers in the discount field do not block
    // saving.
    if (discountKind == u"none" || readDiscount())
        return std::nullopt;
    return discountErrorOf(discountKind, discountValue);
}

QStringList InvoiceEditorDraft::discountErrorsFor(const QString &value)
{
    return {discountErrorOf(u"fixed", value), discountErrorOf(u"percent", value)};
}

std::optional<QString> InvoiceEditorDraft::totalNotice() const
{
    if (InvoiceMath::goesOut(totals().grossCents))
        return std::nullopt;
    return totalNoticeOf(goneOut);
}

QStringList InvoiceEditorDraft::totalNotices()
{
    return {totalNoticeOf(true), totalNoticeOf(false)};
}

// Stricter than totalNotice(), which also speaks up for a draft: only a document that has gone out
// is blocked, a draft below zero stays saveable.
bool InvoiceEditorDraft::refusesTotal() const
{
    return goneOut && !InvoiceMath::goesOut(totals().grossCents);
}

// Without tax, net and gross are the same amount, so net is used. The chosen pricingMode is left
// untouched and applies again as soon as the rate rises above 0.
PricingMode InvoiceEditorDraft::effectivePricingMode() const
{
    return taxRate == 0 ? PricingMode::netto : pricingMode;
}

InvoiceMath::Totals InvoiceEditorDraft::totals() const
{
    return planInput().totals();
}

PlanMath::PlanTotalsInput InvoiceEditorDraft::planInput() const
{
    return {lines(), discountKind, discountAmount(), taxRate, effectivePricingMode()};
}

QStringList InvoiceEditorDraft::planContextErrors(const KeldoraKit::PaymentPlan &plan) const
{
    using Kind = KeldoraKit::PlanIssueRule::Kind;
    QStringList messages;
    if (!contactId && !projectId)
        messages.append(QStringLiteral("Bitte dem Angebot einen Kunden zuordnen."));
    // The rule of the remaining payment is collected along with those of the steps, because it can
    // depend on the event too. A plan whose steps all have fixed dates still needs a project if
    // only its rest is due after the event.
    QList<KeldoraKit::PlanIssueRule> rules;
    for (const KeldoraKit::PlanStep &step : plan.steps)
        rules.append(step.issue);
    rules.append(plan.rest.issue);
    const bool needsEvent = std::any_of(rules.cbegin(), rules.cend(), [](const KeldoraKit::PlanIssueRule &rule) {
        return rule.type == Kind::beforeEvent || rule.type == Kind::afterEvent;
    });
    if (!projectId && needsEvent)
        messages.append(QStringLiteral("Regeln „vor/nach dem Termin“ brauchen ein Projekt mit Datum — Projekt zuordnen "
                                       "oder feste Daten wählen."));
    return messages;
}

QStringList InvoiceEditorDraft::planErrors() const
{
    // A plan left over from an offer is ignored once the type is no longer an offer, so it cannot
    // block an invoice.
    if (!isOffer() || !plan)
        return {};
    return PlanMath::validate(*plan, planInput()) + planContextErrors(*plan);
}

QStringList InvoiceEditorDraft::rateErrors(QDate today) const
{
    if (!isInvoice() || !useRates)
        return {};
    // Returning here keeps the instalment checks from adding further messages to a plan that is
    // too short anyway.
    if (rates.size() < 2)
        return {QStringLiteral("Ein Ratenplan braucht mindestens zwei Raten.")};
    // The filter below recognises the message about the sum by its German wording. That phrase and
    // the text from validateInstallments() must change together, or a stored invoice with a
    // differing sum could no longer be saved.
    QStringList messages = PlanMath::validateInstallments(rates, totals().grossCents, PlanMath::isoDate(today));
    // A stored invoice's instalments are checked against what is payable when it is finalized.
    if (invoiceId)
        messages.removeIf([](const QString &message) { return message.contains(u"genau den Rechnungsbetrag"); });
    return messages;
}

bool InvoiceEditorDraft::hasNamedItem() const
{
    return std::any_of(items.cbegin(), items.cend(),
                       [](const EditorItem &item) { return !UI::trimmedSpacesAndTabs(item.name).isEmpty(); });
}

// A customer given with the request satisfies this even while contactId is empty; documents opened
// for editing are not asked for one.
bool InvoiceEditorDraft::needsCustomer() const
{
    return request.kind == InvoiceEditorRequest::Kind::newDocument && !request.contactId && !contactId;
}

bool InvoiceEditorDraft::needsTaxNote() const
{
    return taxRate == 0 && !tax.isKleinunternehmer && taxNote.trimmed().isEmpty();
}

// totalNotice() is left out on purpose of the condition: only its stricter form refusesTotal()
// blocks.
bool InvoiceEditorDraft::canSave(QDate today) const
{
    return !loadFailure && hasNamedItem() && !needsCustomer() && !needsTaxNote() && !discountError() && !refusesTotal()
        && planErrors().isEmpty() && rateErrors(today).isEmpty();
}

QString InvoiceEditorDraft::priceLabel() const
{
    if (taxRate == 0)
        return QStringLiteral("Einzelpreis €");
    return effectivePricingMode() == PricingMode::brutto ? QStringLiteral("Einzelpreis brutto €")
                                                         : QStringLiteral("Einzelpreis netto €");
}

bool InvoiceEditorDraft::showsCustomerPickers() const
{
    return request.kind == InvoiceEditorRequest::Kind::newDocument && !request.contactId;
}

// The pointer leads into the contacts list and is valid only until that list changes. It is null
// without a chosen id and also when the id is not in the list.
const EditorContact *InvoiceEditorDraft::chosenContact() const
{
    if (!contactId)
        return nullptr;
    const auto found = std::find_if(contacts.cbegin(), contacts.cend(),
                                    [this](const EditorContact &contact) { return contact.id == *contactId; });
    return found == contacts.cend() ? nullptr : &*found;
}

void InvoiceEditorDraft::chooseContact(std::optional<qint64> id)
{
    // The id must be set first, because chosenContact() below looks it up. Clearing the customer,
    // or choosing an id that is not in the list, finds no contact and therefore drops the project
    // as well.
    contactId = id;
    if (!projectId)
        return;
    const EditorContact *contact = chosenContact();
    const bool theirs = contact
        && std::any_of(contact->projects.cbegin(), contact->projects.cend(),
                       [this](const EditorProject &project) { return project.id == *projectId; });
    if (!theirs)
        projectId.reset();
}

// A gross total of exactly the threshold does not show the note yet; one cent more does.
bool InvoiceEditorDraft::showsUidNote() const
{
    return tax.country == KeldoraKit::TaxCountry::at && totals().grossCents > TaxCountries::atCustomerUidThresholdCents;
}

bool InvoiceEditorDraft::uidNoteWarns() const
{
    return UI::trimmedSpacesAndTabs(customerVatId).isEmpty();
}

// A small business's catalogue prices count as net whatever its pricing mode says. For other
// studios a net price of 100,00 becomes 119,00 in a gross document at 19 %.
qint64 InvoiceEditorDraft::fromCatalog(qint64 cents) const
{
    const PricingMode studio = tax.isKleinunternehmer ? PricingMode::netto : tax.pricingMode;
    return InvoiceMath::convertPriceCents(cents, studio, effectivePricingMode(), taxRate);
}

void InvoiceEditorDraft::addItem()
{
    items.append(EditorItem::blank());
}

void InvoiceEditorDraft::removeItem(const QUuid &id)
{
    // Rows are matched by their id, so two rows with the same contents stay distinct. Removing the
    // last row leaves an empty list, which hasNamedItem() then reports as not saveable.
    items.removeIf([&id](const EditorItem &item) { return item.id == id; });
}

void InvoiceEditorDraft::append(EditorItem item)
{
    // Blank rows go before the new one is added, so the empty starting row is replaced and the
    // added item itself stays even if it is blank.
    items.removeIf([](const EditorItem &existing) { return existing.isBlank(); });
    items.append(std::move(item));
}

// Quantity keeps its default "1". The first inserted entry with a plan sets the offer's plan;
// later entries leave it alone, so the user's changes to it survive.
void InvoiceEditorDraft::insertFromCatalog(const CatalogEntry &entry)
{
    EditorItem item;
    item.name = entry.name;
    item.description = entry.description.value_or(QString());
    item.price = InvoiceMath::centsText(fromCatalog(entry.cents));
    append(std::move(item));
    if (isOffer() && !plan && entry.plan)
        plan = entry.plan;
}

// "custom" only switches the picker and keeps the current rate as the starting value. A tag that
// is not a number falls back to the country's standard rate.
void InvoiceEditorDraft::selectRate(const QString &tag)
{
    if (tag == u"custom") {
        customRate = true;
        return;
    }
    customRate = false;
    bool ok = false;
    const qint64 rate = tag.toLongLong(&ok);
    taxRate = ok ? rate : TaxCountries::standardRate(tax.country);
}

void InvoiceEditorDraft::setCustomRate(qint64 rate)
{
    taxRate = std::clamp<qint64>(rate, 0, 100);
}

QString InvoiceEditorDraft::rateTag() const
{
    return customRate ? QStringLiteral("custom") : QString::number(taxRate);
}

void InvoiceEditorDraft::switchPricingMode(PricingMode mode)
{
    if (mode == pricingMode)
        return;
    // Prices that are zero or do not read as an amount keep their typed text, so a blank row still
    // counts as blank and a half-typed price is not overwritten.
    for (EditorItem &item : items) {
        const std::optional<qint64> cents = InvoiceMath::readCents(item.price);
        if (cents && *cents != 0)
            item.price = InvoiceMath::centsText(InvoiceMath::convertPriceCents(*cents, pricingMode, mode, taxRate));
    }
    // Set only after the loop, since each conversion needs the old mode as its source.
    pricingMode = mode;
}

QStringList InvoiceEditorDraft::zeroNotes() const
{
    return TaxCountries::zeroTaxReasons(tax.country) << TaxCountries::kleinunternehmerNote(tax.country);
}

// Switching off discards the plan with its edits; switching on again starts from the default plan,
// not from the discarded one.
void InvoiceEditorDraft::setUsePlan(bool on)
{
    if (!on)
        plan.reset();
    else if (!plan)
        plan = defaultPlan ? defaultPlan : KeldoraKit::PaymentPlan::standard();
}

// Takes the place of the sum message that rateErrors() removes for stored invoices: instalments of
// 500,00 and 400,00 on a total of 1.000,00 show the hint without blocking the save.
bool InvoiceEditorDraft::showsRatesHint() const
{
    if (!invoiceId || rates.size() < 2)
        return false;
    qint64 sum = 0;
    for (const KeldoraKit::Installment &rate : rates)
        sum = KeldoraKit::Cents::plus(sum, rate.amountCents);
    return sum != totals().grossCents;
}

// An offer that never had a plan returns false, and body() then leaves the key out instead of
// sending null.
bool InvoiceEditorDraft::sendsPlanAsNull() const
{
    return isOffer() && !plan && hadPlan;
}

JSONValue InvoiceEditorDraft::body() const
{
    // One condition governs both the instalments and the single due date below, so the two are not
    // sent together.
    const bool sendsRates = isInvoice() && useRates && rates.size() >= 2;
    JSONValue::Object members{
        {QStringLiteral("type"),
         JSONValue::string(isInvoice() ? QStringLiteral("rechnung") : QStringLiteral("angebot"))},
        {QStringLiteral("taxRate"), integer(std::clamp<qint64>(taxRate, 0, 100))},
        {QStringLiteral("pricingMode"), JSONValue::string(pricingText(effectivePricingMode()))},
        {QStringLiteral("customerVatId"), JSONValue::string(customerVatId.trimmed())},
        {QStringLiteral("intro"), JSONValue::string(intro)},
        {QStringLiteral("notes"), JSONValue::string(notes)},
    };
    const auto put = [&members](const char *key, JSONValue value) {
        members.insert(QLatin1String(key), std::move(value));
    };
    if (invoiceId)
        put("id", integer(*invoiceId));
    if (projectId)
        put("projectId", integer(*projectId));
    if (contactId)
        put("contactId", integer(*contactId));
    if (taxRate == 0 && !tax.isKleinunternehmer)
        put("taxNote", JSONValue::string(taxNote.trimmed()));

    if (isOffer()) {
        // If normalizing or recoding a set plan yields nothing, "paymentPlan" is left out
        // altogether, because the null is reserved for a plan that was removed.
        const std::optional<KeldoraKit::PaymentPlan> cleaned = plan ? plan->normalized() : std::nullopt;
        if (const std::optional<JSONValue> sent = cleaned ? PlanMath::recode<JSONValue>(*cleaned) : std::nullopt)
            put("paymentPlan", *sent);
        else if (sendsPlanAsNull())
            put("paymentPlan", JSONValue::null());
        if (validUntil)
            put("validUntil", day(*validUntil));
    } else {
        // The array is sent even when it is empty, which is the case for an invoice without
        // instalments in use.
        JSONValue::Array sentRates;
        if (sendsRates)
            for (const KeldoraKit::Installment &rate : rates)
                sentRates.append(JSONValue::object({{QStringLiteral("amountCents"), integer(rate.amountCents)},
                                                    {QStringLiteral("dueDate"), JSONValue::string(rate.dueDate)}}));
        put("installments", JSONValue::array(sentRates));
    }

    // An unknown kind is not sent, though the value below still is. For "none" that value is 0,
    // whatever the text field holds.
    const bool knownKind = discountKind == u"none" || discountKind == u"fixed" || discountKind == u"percent";
    if (knownKind)
        put("discountKind", JSONValue::string(discountKind));
    put("discountValue", integer(discountKind == u"none" ? 0 : discountAmount()));
    if (dueDate && !sendsRates)
        put("dueDate", day(*dueDate));
    if (serviceDate)
        put("serviceDate", day(*serviceDate));

    JSONValue::Array sentItems;
    // Nameless rows are skipped even when they carry a price; canSave() requires at least one
    // named row, so a document it lets through has at least one item here.
    for (const EditorItem &item : items) {
        if (UI::trimmedSpacesAndTabs(item.name).isEmpty())
            continue;
        const InvoiceMath::LineItem line = item.line();
        sentItems.append(JSONValue::object({{QStringLiteral("name"), JSONValue::string(item.name)},
                                            {QStringLiteral("description"), JSONValue::string(item.description)},
                                            {QStringLiteral("quantityMilli"), integer(line.quantityMilli)},
                                            {QStringLiteral("unitPriceCents"), integer(line.unitPriceCents)}}));
    }
    put("items", JSONValue::array(sentItems));
    return JSONValue::object(members);
}

} // namespace Keldora
