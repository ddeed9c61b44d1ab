/*
 * Gives documents their numbers and keeps a JSON copy of them as issued, so that later edits or a
 * new branding do not change what the customer was given. The copy lives in issued_form, with its
 * branding in issued_brandings; acceptance copies it on to accepted_form, and a sent version about
 * to be replaced goes to sent_versions. The writing functions read the record back from the
 * database, so a caller stores its changes before calling them. The reading functions choose
 * between the kept copy and the record as it stands.
 */
#include "IssuedForms.h"

#include "Database.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/InvoiceRecord.h"
#include "Handlers/NumberRanges.h"
#include "Handlers/ProjectCatalogue.h"
#include "Handlers/Rows.h"

#include <QCryptographicHash>
#include <QMessageAuthenticationCode>

namespace KeldoraServer {

namespace {

namespace Schemas = Components::Schemas;

// The next number of a series as the branding's number range forms it. Numbers run without gaps per
// workspace and series (and year, when it is part of them), from the range's start value on.
QString nextNumber(Database &db, qint64 tenantId, const QString &series)
{
    const auto settings = workspaceSettings(db, tenantId);
    const NumberRange range = numberRange(settings ? settings->branding : Schemas::Branding{}, series);
    const int year = studioToday().year();
    // A series with the year starts again every year; one without runs on under the year 0.
    auto next = db.prepare("INSERT INTO document_numbers (tenant_id, series, year, last) VALUES (?, ?, ?, ?) "
                           "ON CONFLICT (tenant_id, series, year) DO UPDATE SET last = MAX(last + 1, excluded.last) "
                           "RETURNING last");
    // With a start value of 100 the first insert stores 100, and the next call takes MAX(101, 100)
    // = 101. If the start is then raised to 500, the next number is MAX(102, 500) = 500; lowering
    // it changes nothing, so the series never steps back. A start below 1 counts as 1.
    next.bind(1, tenantId)
        .bind(2, series)
        .bind(3, qint64(range.includeYear ? year : 0))
        .bind(4, std::max<qint64>(range.nextStart, 1));
    // This one step both raises the counter and returns its new value, so there is no gap between
    // reading and writing it.
    next.step();
    const QString number = KeldoraKit::DocumentNumber::formed(range, next.integer(0), year);
    requireNumberNotHeld(db, tenantId, number);
    // An invoice's number is its voucher in the books.
    if (series == u"RE")
        requireVoucherOfItsOwn(db, tenantId, number);
    return number;
}

// What the customer reads of an offer: its lines and amounts, terms, days, recipient and plan.
const char *const shownMembers[] = {
    "items",         "netCents",       "taxCents",      "grossCents",  "subtotalCents", "docDiscountCents",
    "discountCents", "payableCents",   "taxRate",       "taxNote",     "pricingMode",   "discountKind",
    "discountValue", "intro",          "notes",         "validUntil",  "serviceDate",   "contactId",
    "billingName",   "billingAddress", "customerVatId", "paymentPlan", "installments",
};

// Those members of the offer that it holds.
KeldoraAPI::JSONObject shownOf(const Schemas::InvoiceDetail &offer)
{
    // Going through JSON lets the members be picked by the names in shownMembers. A member that
    // the offer does not hold is left out, not added as null.
    const KeldoraAPI::JSONValue whole = KeldoraAPI::JSONValue::fromJson(KeldoraAPI::encodeJson(offer));
    KeldoraAPI::JSONObject kept;
    for (const char *key : shownMembers) {
        const auto member = whole.asObject()->constFind(QLatin1String(key));
        if (member != whole.asObject()->cend())
            kept.insert(QLatin1String(key), *member);
    }
    return kept;
}

// What the customer reads of an offer, not the rows that hold its lines.
QByteArray customerView(Schemas::InvoiceDetail offer)
{
    // Saving replaces the rows of the lines, so their ids can differ while the text is the same.
    // With the ids at 0, that does not count as a change. The offer is taken by value, so the
    // caller's keeps its ids.
    for (auto &item : offer.items)
        item.id = 0;
    return KeldoraAPI::JSONValue::object(shownOf(offer)).toJson();
}

// The document as kept in `column`: "issued_form" when it was last issued, "accepted_form" as its
// customer accepted it; none before it was.
std::optional<Schemas::InvoiceDetail> keptDocument(Database &db, qint64 id, const char *column)
{
    // A column name cannot be bound as a parameter, so it is joined into the statement; the
    // callers pass fixed literals.
    auto row = db.prepare((QByteArray("SELECT ") + column + " FROM invoices WHERE id = ?").constData());
    row.bind(1, id);
    if (!row.step() || !row.optionalText(0))
        return std::nullopt;
    return storedJson<Schemas::InvoiceDetail>(*row.optionalText(0));
}

// The document as it was issued, or, not `asIssued` or never issued, as it stands with today's branding;
// with today's payments.
IssuedForm formOf(Database &db, const Schemas::InvoiceDetail &current, bool asIssued)
{
    // The payments are taken from the current record here and stay so even when the document below
    // is replaced by its kept copy, whose own amounts date from the day of issue.
    IssuedForm form{.document = current, .paidCents = current.paidCents, .openCents = openCents(current)};
    auto row = db.prepare("SELECT i.tenant_id, i.issued_form, b.branding FROM invoices i "
                          "LEFT JOIN issued_brandings b ON b.id = i.issued_branding_id WHERE i.id = ?");
    row.bind(1, current.id);
    if (!row.step())
        return form;
    const std::optional<QString> kept = asIssued ? row.optionalText(1) : std::nullopt;
    if (!kept) {
        if (const auto settings = workspaceSettings(db, row.integer(0)))
            form.issuer = settings->branding;
        return form;
    }
    form.document = storedJson<Schemas::InvoiceDetail>(*kept);
    // A kept document without a kept branding leaves the issuer at its defaults; today's branding
    // is not put in its place.
    if (const auto issuer = row.optionalText(2))
        form.issuer = storedJson<Schemas::Branding>(*issuer);
    return form;
}

} // namespace

QString numberDocument(Database &db, const Caller &caller, qint64 id, const QString &series)
{
    // The number is stored before keepIssuedForm runs, since that reads the record from the
    // database and the copy has to carry the number.
    const QString number = nextNumber(db, caller.tenantId, series);
    db.prepare("UPDATE invoices SET number = ? WHERE id = ?").bind(1, number).bind(2, id).run();
    keepIssuedForm(db, caller, id);
    return number;
}

void keepIssuedForm(Database &db, const Caller &caller, qint64 id)
{
    std::optional<qint64> brandingId;
    if (const auto settings = workspaceSettings(db, caller.tenantId)) {
        // Brandings are shared by digest: documents issued under an unchanged branding point to
        // one row, and a changed branding gets a new one while the older rows stay as they were.
        const QByteArray branding = KeldoraAPI::encodeJson(settings->branding);
        const QString digest =
            QString::fromLatin1(QCryptographicHash::hash(branding, QCryptographicHash::Sha256).toHex());
        db.prepare("INSERT INTO issued_brandings (tenant_id, digest, branding) VALUES (?, ?, ?) "
                   "ON CONFLICT (tenant_id, digest) DO NOTHING")
            .bind(1, caller.tenantId)
            .bind(2, digest)
            .bind(3, QString::fromUtf8(branding))
            .run();
        // The insert does nothing when the digest is already there, so the id is looked up in a
        // second step that works for a new and an existing row alike.
        auto kept = db.prepare("SELECT id FROM issued_brandings WHERE tenant_id = ? AND digest = ?");
        kept.bind(1, caller.tenantId).bind(2, digest);
        kept.step();
        brandingId = kept.integer(0);
    }
    Schemas::InvoiceDetail issued = readInvoice(db, caller, id);
    // The copy describes the issued state, so it carries no mark of unsent changes, and its path
    // is the customer's, without the key that studioPdfPath adds.
    issued.unsentChanges.reset();
    issued.pdfPath = QStringLiteral("/r/%1/pdf").arg(issued.token);
    db.prepare("UPDATE invoices SET issued_form = ?, issued_branding_id = ?, unsent_changes = 0 WHERE id = ?")
        .bind(1, QString::fromUtf8(KeldoraAPI::encodeJson(issued)))
        .bind(2, brandingId)
        .bind(3, id)
        .run();
}

void keepSavedOffer(Database &db, const Caller &caller, qint64 id)
{
    const Schemas::InvoiceDetail saved = readInvoice(db, caller, id);
    // Until an offer is sent, each save simply renews the kept form. Once it is sent, the form
    // stays what the customer got, and the save only notes whether the offer now differs from it.
    const auto sent = saved.sentAt ? keptDocument(db, id, "issued_form") : std::nullopt;
    if (!sent) {
        keepIssuedForm(db, caller, id);
        return;
    }
    // The flag is worked out anew on each save, so undoing an edit clears it again: a text changed
    // and then changed back compares equal and gives 0.
    db.prepare("UPDATE invoices SET unsent_changes = ? WHERE id = ?")
        .bind(1, qint64(customerView(saved) != customerView(*sent)))
        .bind(2, id)
        .run();
}

void keepSentOffer(Database &db, const Caller &caller, const Schemas::InvoiceDetail &offer)
{
    // An accepted offer is left as it is; its kept form is what the customer agreed to.
    if (keptDocument(db, offer.id, "accepted_form"))
        return;
    // The version sent before is set aside first, because keepIssuedForm overwrites issued_form.
    // The sending time is copied from the row as it stands at this call.
    if (offer.sentAt)
        db.prepare("INSERT INTO sent_versions (invoice_id, issued_form, issued_branding_id, sent_at) "
                   "SELECT id, issued_form, issued_branding_id, sent_at FROM invoices "
                   "WHERE id = ? AND issued_form IS NOT NULL")
            .bind(1, offer.id)
            .run();
    keepIssuedForm(db, caller, offer.id);
}

// Takes over whatever issued_form holds at this moment, so the form the customer accepts has to be
// in place before.
void keepAcceptedOffer(Database &db, qint64 id)
{
    db.prepare("UPDATE invoices SET accepted_form = issued_form WHERE id = ?").bind(1, id).run();
}

Schemas::InvoiceDetail billedVersion(Database &db, const Schemas::InvoiceDetail &current)
{
    const auto accepted = keptDocument(db, current.id, "accepted_form");
    if (!accepted)
        return current;
    // Starts from the current record and swaps in the accepted terms. The shown members are
    // removed first: a tax note added after acceptance would otherwise survive, as the accepted
    // form has no such member to overwrite it. Members outside that list keep their current
    // values.
    const KeldoraAPI::JSONValue whole = KeldoraAPI::JSONValue::fromJson(KeldoraAPI::encodeJson(current));
    KeldoraAPI::JSONObject billed = *whole.asObject();
    for (const char *key : shownMembers)
        billed.remove(QLatin1String(key));
    billed.insert(shownOf(*accepted));
    auto offer = KeldoraAPI::decodeJson<Schemas::InvoiceDetail>(KeldoraAPI::JSONValue::object(billed).toJson());
    // Billed is the customer the record names now, never a contact that went since.
    offer.contactId = current.contactId;
    return offer;
}

IssuedForm issuedForm(Database &db, const Schemas::InvoiceDetail &current)
{
    return formOf(db, current, !current.number.isEmpty());
}

IssuedForm studioForm(Database &db, const Schemas::InvoiceDetail &current)
{
    // Differs from issuedForm only while an offer has unsent changes: the studio then sees the
    // record as it stands, the customer still the kept form.
    return formOf(db, current, !current.number.isEmpty() && !current.unsentChanges.value_or(false));
}

QString studioPdfKey(Database &db, const QString &token)
{
    auto secret = db.prepare("SELECT value FROM server_keys WHERE name = 'working_copy'");
    if (!secret.step())
        return QString();
    // The key is an HMAC of the document's token, cut from 64 to 32 hex digits. It is computed and
    // not stored, so the same token gives the same key as long as the server's secret stays the
    // same.
    return QString::fromLatin1(
        QMessageAuthenticationCode::hash(token.toUtf8(), secret.text(0).toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(32));
}

QString studioPdfPath(Database &db, const Schemas::InvoiceDetail &current)
{
    const QString customers = QStringLiteral("/r/%1/pdf").arg(current.token);
    return current.unsentChanges.value_or(false)
        ? customers + QStringLiteral("?fassung=") + studioPdfKey(db, current.token)
        : customers;
}

void keepFormsOfEarlierDocuments(Database &db)
{
    // The rows are collected before any is written, so the query is not walking the table while
    // keepIssuedForm changes it. Documents that have a form are not selected, so a repeated run
    // leaves them alone.
    db.write([&] {
        auto rows = db.prepare("SELECT id, tenant_id FROM invoices WHERE number <> '' AND issued_form IS NULL");
        QList<std::pair<qint64, qint64>> documents;
        while (rows.step())
            documents.append({rows.integer(0), rows.integer(1)});
        for (const auto &[id, tenantId] : documents)
            keepIssuedForm(db, Caller{.tenantId = tenantId}, id);
    });
}

} // namespace KeldoraServer
