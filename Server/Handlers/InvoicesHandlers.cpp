/*
 * Answers the calls that list, read, save and delete offers and invoices, for the tenant of the
 * caller. The largest path is a save: it checks the request and works out the totals from its
 * lines, creates a bare record if no id was given, and then writes columns, plan and lines as one
 * step inside keepWithinOffer. What is refused leaves as an ApiFailure with a German message.
 * Amounts are whole cents and quantities thousandths, so 1000 is one unit.
 */
#include "InvoicesHandlers.h"

#include "Handlers/InvoiceMoney.h"
#include "Handlers/InvoiceRecord.h"
#include "Handlers/InvoiceWrites.h"
#include "Handlers/IssuedForms.h"
#include "Handlers/OfferBilling.h"
#include "Handlers/PaymentPlanSchedule.h"
#include "Handlers/PlanChecks.h"
#include "Handlers/ProjectCatalogue.h"
#include "Handlers/Rows.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Invoices.h"

namespace KeldoraServer {

namespace {
namespace InvoicesHandlers {

using namespace Operations;
namespace Schemas = Components::Schemas;
using Detail = Schemas::InvoiceDetail;
using SaveParams = InvoicesSave::Input::Body::JsonPayload;
using Overview = InvoicesOverview::OutputOk::Body::JsonPayload::ResultPayload;

// Inactive products are listed too, with their flag. The id breaks ties between equal names, so
// the order stays the same from call to call.
QList<Overview::ProductsPayloadPayload> products(Database &db, qint64 tenantId)
{
    QList<Overview::ProductsPayloadPayload> products;
    auto rows = db.prepare("SELECT id, name, description, unit_price_cents, unit, active FROM products "
                           "WHERE tenant_id = ? ORDER BY name COLLATE NOCASE, id");
    rows.bind(1, tenantId);
    while (rows.step()) {
        products.append({.id = rows.integer(0),
                         .name = rows.text(1),
                         .description = rows.optionalText(2),
                         .unitPriceCents = rows.integer(3),
                         .unit = rows.text(4),
                         .active = rows.boolean(5)});
    }
    return products;
}

// Reads contacts and projects with one query each and joins them in memory, instead of asking for
// the projects of each contact.
QList<Overview::ContactsPayloadPayload> contactsWithProjects(Database &db, qint64 tenantId)
{
    QList<Overview::ContactsPayloadPayload> contacts;
    QHash<qint64, qsizetype> positions;
    auto rows = db.prepare("SELECT id, name FROM contacts WHERE tenant_id = ? ORDER BY name COLLATE NOCASE, id");
    rows.bind(1, tenantId);
    while (rows.step()) {
        // The size before the append is the index the contact is about to get: 0 for the first, 1
        // for the second. An index stays valid while the list grows, which a pointer into it would
        // not.
        positions.insert(rows.integer(0), contacts.size());
        contacts.append({.id = rows.integer(0), .name = rows.text(1), .projects = {}});
    }
    auto projects =
        db.prepare("SELECT id, contact_id, title FROM projects WHERE tenant_id = ? ORDER BY created_at DESC, id DESC");
    projects.bind(1, tenantId);
    while (projects.step()) {
        const auto position = positions.constFind(projects.integer(1));
        // A project whose contact is not in the list is skipped. The others are appended in query
        // order, so each contact shows its newest project first.
        if (position != positions.cend())
            contacts[*position].projects.append({projects.integer(0), projects.text(2)});
    }
    return contacts;
}

InvoicesOverview::OutputOk::Body::JsonPayload overview(Database &db, const Caller &caller,
                                                       const InvoicesOverview::Input::Body::JsonPayload &)
{
    InvoicesOverview::OutputOk::Body::JsonPayload reply;
    Overview &result = reply.result;
    result.offers = readInvoices(db, caller.tenantId, QStringLiteral("angebot"));
    result.bills = readInvoices(db, caller.tenantId, QStringLiteral("rechnung"));
    for (const Detail &bill : result.bills)
        result.openBillTotal += openCents(bill);
    // Each package goes into the reply twice, under packages and under services, because the two
    // lists have different fields: the price is priceCents in one and unitPriceCents in the other.
    for (const Schemas::ServicePackage &package : servicePackages(db, caller.tenantId)) {
        result.packages.append({.id = package.id,
                                .name = package.name,
                                .description = package.description,
                                .priceCents = package.priceCents,
                                .unit = package.unit,
                                .category = package.category,
                                .paymentPlan = package.paymentPlan,
                                .active = true,
                                .descriptionHtml = package.descriptionHtml});
        // The typed options pass through their JSON text to become the untyped value that this
        // field holds.
        result.services.append({.id = package.id,
                                .name = package.name,
                                .description = package.description,
                                .unitPriceCents = package.priceCents,
                                .unit = package.unit,
                                .options = KeldoraAPI::JSONValue::fromJson(KeldoraAPI::encodeJson(package.options))});
    }
    result.products = products(db, caller.tenantId);
    result.contacts = contactsWithProjects(db, caller.tenantId);
    return reply;
}

InvoicesGet::OutputOk::Body::JsonPayload get(Database &db, const Caller &caller,
                                             const InvoicesGet::Input::Body::JsonPayload &params)
{
    return {.result = readInvoice(db, caller, params.id)};
}

// A missing text gives an empty result, so optional dates may stay out. A text that is there gives
// a day or throws, so the result is set exactly when the text is.
std::optional<QDate> requiredDay(const std::optional<QString> &text)
{
    if (!text)
        return std::nullopt;
    const auto day = dayFromText(*text);
    if (!day)
        throw ApiFailure::validation(QStringLiteral("„%1“ ist kein gültiges Datum.").arg(*text));
    requireBillingDay(*day, *text);
    return day;
}

// Turns the request's positions into lines and throws at the first bad one. The name is trimmed
// only for the check; it is kept as typed. Bounds are checked here, before the quantities and
// prices reach documentTotals.
QList<NewLine> savedLines(const SaveParams &params)
{
    QList<NewLine> lines;
    for (const auto &item : params.items) {
        if (item.name.trimmed().isEmpty())
            throw ApiFailure::validation(QStringLiteral("Jede Position braucht eine Bezeichnung."));
        requireLineWithinBounds(item.quantityMilli, item.unitPriceCents);
        lines.append({item.name, item.description, item.quantityMilli, item.unitPriceCents});
    }
    if (lines.isEmpty())
        throw ApiFailure::validation(QStringLiteral("Bitte mindestens eine Position angeben."));
    return lines;
}

// The offer's plan checked against its amount, as the editor checks it.
Schemas::PaymentPlan checkedPlan(const SaveParams::PaymentPlanPayload &payload, qint64 grossCents)
{
    // The request has its own generated type for a plan; encoding and decoding it gives the shared
    // schema type that requirePlanShape and plannedInvoices take.
    const auto plan = KeldoraAPI::decodeJson<Schemas::PaymentPlan>(KeldoraAPI::encodeJson(payload));
    requirePlanShape(plan);
    if (grossCents < 1)
        throw ApiFailure::validation(QStringLiteral("Ein Zahlungsplan braucht einen Angebotsbetrag über 0 €."));
    // The rest step is left out of the sum, so only the other steps are held against the amount.
    // For an offer of 100000 cents, steps of 60000 and 40000 pass, since the sum may equal the
    // amount; 60000 and 50000 make 110000 and are refused.
    qint64 planned = 0;
    for (const PlannedInvoice &invoice : plannedInvoices(plan, grossCents, std::nullopt, std::nullopt)) {
        if (invoice.step != restStep)
            planned += invoice.amountCents;
    }
    if (planned > grossCents)
        throw ApiFailure::validation(QStringLiteral("Die Anzahlungen übersteigen den Angebotsbetrag."));
    return plan;
}

// An absent and an empty list both give an empty result, which save then writes to the column:
// saving an invoice without instalments removes the ones it had. A plan is stored as JSON, with
// its days rewritten by dayText.
std::optional<QString> checkedInstallments(const SaveParams &params)
{
    if (!params.installments || params.installments->isEmpty())
        return std::nullopt;
    if (params.installments->size() < 2)
        throw ApiFailure::validation(QStringLiteral("Ein Ratenplan braucht mindestens zwei Raten."));
    QList<Schemas::Installment> installments;
    QDate previous;
    for (const auto &installment : *params.installments) {
        if (installment.amountCents < 1)
            throw ApiFailure::validation(QStringLiteral("Jede Rate muss größer als 0 € sein."));
        requireWithinBounds(installment.amountCents, QStringLiteral("Der Betrag einer Rate"));
        const auto due = requiredDay(installment.dueDate);
        // The first instalment has nothing to compare with, as previous starts invalid. Two
        // instalments may share a day; only an earlier day than the one before is refused.
        if (previous.isValid() && *due < previous)
            throw ApiFailure::validation(QStringLiteral("Die Raten müssen zeitlich aufsteigend fällig sein."));
        previous = *due;
        installments.append({{.amountCents = installment.amountCents, .dueDate = dayText(*due)}});
    }
    return jsonColumn(installments);
}

// Refuses changes to a document that is fixed: a finalised invoice, an accepted or cancelled one; a
// document that has gone out (anything but a draft) keeps a total of 0 € or more, as its finalising
// and sending do.
void requireEditable(const Detail &stored, SaveParams::_TypePayload type, qint64 grossCents)
{
    // The stored and the requested type are different generated enums, so they are compared by
    // their raw text.
    if (KeldoraAPI::rawValue(stored._type) != KeldoraAPI::rawValue(type))
        throw ApiFailure::validation(
            QStringLiteral("Aus einem Angebot wird keine Rechnung durch Speichern – bitte umwandeln."));
    // The number locks only invoices. An offer has one from the moment it is inserted and stays
    // editable until it is accepted or cancelled.
    if (stored._type == Detail::_TypePayload::rechnung && !stored.number.isEmpty())
        throw ApiFailure::validation(QStringLiteral("Festgeschriebene Rechnungen können nicht mehr geändert werden."));
    if (stored.status == Detail::StatusPayload::angenommen || stored.status == Detail::StatusPayload::storniert)
        throw ApiFailure::validation(QStringLiteral("Angenommene Angebote können nicht mehr geändert werden."));
    if (stored.status != Detail::StatusPayload::entwurf)
        requireNonNegativeTotal(stored._type == Detail::_TypePayload::angebot, grossCents);
}

// Whether the request names "paymentPlan" with null, which removes an offer's plan.
bool clearsPlan(QByteArrayView body)
{
    // The raw body is parsed again because an optional field is empty both when the member is null
    // and when it is absent, and only null may remove the plan.
    const auto request = KeldoraAPI::JSONValue::fromJson(body);
    const auto *members = request.asObject();
    const auto plan =
        members ? members->constFind(QStringLiteral("paymentPlan")) : KeldoraAPI::JSONObject::const_iterator();
    // The test of members comes first: without an object the iterator is only default-constructed
    // and must not be compared or read.
    return members && plan != members->cend() && plan->isNull();
}

// The request stands for the whole document, not for a change to it. All checks that need only the
// request and the settings run before the first write, so a refusal there leaves no new record
// behind.
InvoicesSave::OutputOk::Body::JsonPayload save(Database &db, const Caller &caller, const SaveParams &params,
                                               QByteArrayView body)
{
    const bool offer = params._type == SaveParams::_TypePayload::angebot;
    if (params.projectId)
        requireProject(db, caller, *params.projectId);
    if (params.contactId)
        requireContact(db, caller, *params.contactId);
    // A document without a contact of its own takes the one of its project; a contact named in the
    // request wins.
    std::optional<qint64> contactId = params.contactId;
    if (!contactId && params.projectId) {
        auto project = db.prepare("SELECT contact_id FROM projects WHERE id = ?");
        project.bind(1, *params.projectId);
        if (project.step())
            contactId = project.integer(0);
    }
    if (params.taxRate < 0 || params.taxRate > 100)
        throw ApiFailure::validation(QStringLiteral("Der Steuersatz liegt zwischen 0 und 100 %."));

    // The studio's setting overrules the request: for a small business a requested 19 % is saved
    // as 0 % with the studio's note. Otherwise a rate of 0 needs a note from the request, and with
    // a rate above 0 taxNote stays empty even if the request carries one.
    const TaxRules rules = taxRules(db, caller.tenantId);
    qint64 taxRate = params.taxRate;
    QString pricingMode = params.pricingMode ? KeldoraAPI::rawValue(*params.pricingMode) : QStringLiteral("netto");
    std::optional<QString> taxNote;
    if (rules.smallBusiness) {
        taxRate = 0;
        taxNote = rules.smallBusinessNote();
    } else if (taxRate == 0) {
        taxNote = params.taxNote.value_or(QString()).trimmed();
        if (taxNote->isEmpty())
            throw ApiFailure::validation(
                QStringLiteral("Ohne Umsatzsteuer braucht das Dokument einen Hinweis auf den Grund."));
    }
    // Without tax, net and gross prices are the same, so the mode is put to one fixed value.
    if (taxRate == 0)
        pricingMode = QStringLiteral("netto");

    const QString discountKind =
        params.discountKind ? KeldoraAPI::rawValue(*params.discountKind) : QStringLiteral("none");
    // The value is read by its kind: percent points for "percent", cents for "fixed". With "none"
    // a value sent along is dropped.
    const qint64 discountValue = discountKind == u"none" ? 0 : params.discountValue.value_or(0);
    if (discountValue < 0)
        throw ApiFailure::validation(QStringLiteral("Der Rabatt kann nicht negativ sein."));
    if (discountKind == u"percent" && discountValue > 100)
        throw ApiFailure::validation(QStringLiteral("Der Rabatt liegt zwischen 0 und 100 %."));
    requireWithinBounds(discountValue, QStringLiteral("Der Rabatt"));
    const QList<NewLine> lines = savedLines(params);
    QList<LineAmount> amounts;
    for (const NewLine &line : lines)
        amounts.append({line.quantityMilli, line.unitPriceCents});
    // The totals come from the lines as they will be stored, after tax rate, pricing mode and
    // discount are settled; the checks of discount, plan and stored document below rely on them.
    const DocumentTotals totals = documentTotals(amounts, discountKind, discountValue, taxRate, pricingMode);
    requireTotalsWithinBounds(totals);
    // This check has to wait for the subtotal. A subtotal below zero counts as 0, so no fixed
    // discount above 0 passes there; with a subtotal of 5000 cents, 5000 passes and 5001 does not.
    if (discountKind == u"fixed" && discountValue > std::max<qint64>(0, totals.subtotalCents))
        throw ApiFailure::validation(
            QStringLiteral("Der Rabatt (%1) ist höher als die Zwischensumme (%2).")
                .arg(euroText(discountValue), euroText(std::max<qint64>(0, totals.subtotalCents))));
    const auto dueDate = requiredDay(params.dueDate);
    const auto serviceDate = requiredDay(params.serviceDate);
    // Only offers keep a last day of validity and a payment plan, only invoices keep instalments.
    // What the request sends for the other type is ignored.
    const auto validUntil = offer ? requiredDay(params.validUntil) : std::nullopt;

    std::optional<QString> plan;
    if (offer && params.paymentPlan)
        plan = jsonColumn(checkedPlan(*params.paymentPlan, totals.grossCents));
    const std::optional<QString> installments = offer ? std::nullopt : checkedInstallments(params);

    qint64 id = 0;
    // An offer and the invoices made from it are held to what the offer leaves to bill.
    std::optional<qint64> billedOffer;
    if (params.id) {
        // The stored record is read and checked before anything is written, and with the new gross
        // amount, since a document that has gone out may not be saved with a total below zero.
        const Detail stored = readInvoice(db, caller, *params.id);
        requireEditable(stored, params._type, totals.grossCents);
        id = *params.id;
        billedOffer = offer ? std::optional(id) : stored.sourceOfferId;
    } else {
        // Only the type is given. The other defaults of NewInvoice, such as the rate of 19, are
        // replaced by the update below, so new and existing documents share one way of being
        // written.
        id = insertInvoice(db, caller, {.type = KeldoraAPI::rawValue(params._type)});
    }
    // The writes are handed over as a function together with the offer concerned: the offer
    // itself, or the one an existing invoice was made from. It is empty for a new document and for
    // an invoice without such an offer.
    keepWithinOffer(db, caller, billedOffer, [&] {
        // These columns are all written on each save, so an optional field missing from the
        // request loses its former value. The due date is left empty when there are instalments,
        // as each of those has its own day.
        db.prepare("UPDATE invoices SET project_id = ?, contact_id = ?, tax_rate = ?, pricing_mode = ?, tax_note = ?, "
                   "discount_kind = ?, discount_value = ?, due_date = ?, service_date = ?, valid_until = ?, intro = ?, "
                   "notes = ?, customer_vat_id = ?, installments = ? WHERE id = ?")
            .bind(1, params.projectId)
            .bind(2, contactId)
            .bind(3, taxRate)
            .bind(4, pricingMode)
            .bind(5, taxNote)
            .bind(6, discountKind)
            .bind(7, discountValue)
            .bind(8, dueDate && !installments ? std::optional(storedDay(*dueDate)) : std::nullopt)
            .bind(9, serviceDate ? std::optional(storedDay(*serviceDate)) : std::nullopt)
            .bind(10, validUntil ? std::optional(storedDay(*validUntil)) : std::nullopt)
            .bind(11, params.intro)
            .bind(12, params.notes)
            .bind(13, params.customerVatId)
            .bind(14, installments)
            .bind(15, id)
            .run();
        // There are three cases: a plan in the request is stored, an explicit null clears the
        // column, and an absent member leaves the stored plan alone.
        if (plan || (offer && clearsPlan(body)))
            db.prepare("UPDATE invoices SET payment_plan = ? WHERE id = ?").bind(1, plan).bind(2, id).run();
        writeLines(db, id, lines);
        // This gets only the offer's id, not the new rate, so it has to follow the update that
        // stores the rate.
        if (billedOffer)
            requireOffersTax(db, caller, *billedOffer);
        // Comes last because it reads the record back and compares or keeps it as a whole;
        // columns, plan and lines must be in place by then.
        if (offer)
            keepSavedOffer(db, caller, id);
    });
    return {.result = {id}};
}

InvoicesDelete::OutputOk::Body::JsonPayload remove(Database &db, const Caller &caller,
                                                   const InvoicesDelete::Input::Body::JsonPayload &params)
{
    const Detail invoice = readInvoice(db, caller, params.id);
    // An invoice can be deleted only while it has no number. For an offer the number does not
    // matter; acceptance and the invoices made from it do.
    if (invoice._type == Detail::_TypePayload::rechnung && !invoice.number.isEmpty())
        throw ApiFailure::validation(
            QStringLiteral("Festgeschriebene Rechnungen können nicht gelöscht werden – bitte stornieren."));
    if (invoice.status == Detail::StatusPayload::angenommen)
        throw ApiFailure::validation(QStringLiteral("Angenommene Angebote können nicht gelöscht werden."));
    // An offer holds what the invoices made from it may bill: it stays while they do.
    auto madeFrom = db.prepare("SELECT 1 FROM invoices WHERE source_offer_id = ? LIMIT 1");
    // The query does not look at the status, so a draft made from the offer holds it as well.
    madeFrom.bind(1, invoice.id);
    if (madeFrom.step())
        throw ApiFailure::validation(
            QStringLiteral("Aus diesem Angebot wurden bereits Rechnungen erstellt; es kann nicht gelöscht werden. "
                           "Entwürfe daraus lassen sich vorher löschen."));
    // A record that was converted into this one still points to it. The pointer is cleared first,
    // so that it does not name a row that is gone.
    db.prepare("UPDATE invoices SET converted_to_id = NULL WHERE converted_to_id = ?").bind(1, params.id).run();
    db.prepare("DELETE FROM invoices WHERE id = ?").bind(1, params.id).run();
    return {};
}

} // namespace InvoicesHandlers
} // namespace

void addInvoicesHandlers(RpcRegistry &registry)
{
    using namespace InvoicesHandlers;
    registry.add(QStringLiteral("invoices.overview"), &overview);
    registry.add(QStringLiteral("invoices.get"), &get);
    // Saving is registered with the raw body because clearsPlan needs it to tell null from a
    // missing member.
    registry.addWithBody(QStringLiteral("invoices.save"), &save);
    registry.add(QStringLiteral("invoices.delete"), &remove);
}

} // namespace KeldoraServer
