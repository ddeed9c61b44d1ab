#include "ImportRecords.h"

#include "ApiFailure.h"
#include "Database.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/CustomFieldChecks.h"
#include "Handlers/ImportCells.h"
#include "Handlers/InvoiceMoney.h"
#include "Handlers/OperationCall.h"
#include "Handlers/ProjectCatalogue.h"
#include "Handlers/Rows.h"

#include "KeldoraKit/ImportTable/TableDay.h"

namespace KeldoraServer {

namespace {

using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

// Copies the mapped cells of `targets` as texts into `params`.
void addTexts(JSONObject &params, const ImportRow &row, std::initializer_list<const char *> targets)
{
    for (const char *target : targets) {
        if (const auto value = row.value(QString::fromLatin1(target)))
            params.insert(QString::fromLatin1(target), JSONValue::string(*value));
    }
}

// The values of the row's own fields of `entity` in the form of each field's type; a cell that does
// not fit its field is left out.
JSONObject customValues(Database &db, const Caller &caller, const ImportRow &row, const char *entity)
{
    JSONObject values;
    for (const auto &field : fieldDefinitions(db, caller.tenantId, entity)) {
        const auto cell = row.value(QStringLiteral("custom:") + field.key);
        if (!cell)
            continue;
        if (const JSONValue value = customFieldValueOf(field, *cell); !customFieldMisfit(field, value))
            values.insert(field.key, value);
    }
    return values;
}

void saveCustomValues(Database &db, const RpcRegistry &registry, const Caller &caller, const ImportRow &row,
                      const char *entity, qint64 id)
{
    const JSONObject values = customValues(db, caller, row, entity);
    if (values.isEmpty())
        return;
    const QString operation = QLatin1String(entity) == u"project" ? QStringLiteral("projects.saveCustomFields")
                                                                  : QStringLiteral("contacts.saveCustomFields");
    callOperation(
        db, registry, operation, caller,
        {{QStringLiteral("id"), JSONValue::number(double(id))}, {QStringLiteral("values"), JSONValue::object(values)}});
}

// The key of the workspace's stage or category (`table`) whose key or label the text names, in any
// letter case. `table` is a literal of this file.
std::optional<QString> catalogueKey(Database &db, const Caller &caller, const char *table, const QString &text)
{
    auto row = db.prepare((QByteArray("SELECT key FROM ") + table
                           + " WHERE tenant_id = ?1 AND (fold(key) = ?2 OR fold(label) = ?2) ORDER BY position LIMIT 1")
                              .constData());
    row.bind(1, caller.tenantId).bind(2, text.toCaseFolded());
    return row.step() ? std::optional(row.text(0)) : std::nullopt;
}

std::optional<qint64> contactNamed(Database &db, const Caller &caller, const QString &name)
{
    auto row = db.prepare("SELECT id FROM contacts WHERE tenant_id = ? AND fold(name) = ? ORDER BY id LIMIT 1");
    row.bind(1, caller.tenantId).bind(2, name.toCaseFolded());
    return row.step() ? std::optional(row.integer(0)) : std::nullopt;
}

// The project's contact: the one with the row's e-mail address, else the one of its name, else a new one.
std::optional<qint64> projectContact(Database &db, const RpcRegistry &registry, const Caller &caller,
                                     const ImportRow &row)
{
    const auto email = row.value(QStringLiteral("contactEmail"));
    const auto name = row.value(QStringLiteral("contactName"));
    if (email) {
        if (const auto known = contactWithAddress(db, caller, *email))
            return known;
    }
    if (name) {
        if (const auto known = contactNamed(db, caller, *name))
            return known;
    }
    if (!email && !name)
        return std::nullopt;
    JSONObject params{{QStringLiteral("name"), JSONValue::string(name.value_or(email.value_or(QString())))},
                      {QStringLiteral("source"), JSONValue::string(QStringLiteral("Import"))}};
    if (email)
        params.insert(QStringLiteral("email"), JSONValue::string(*email));
    return resultId(callOperation(db, registry, QStringLiteral("contacts.create"), caller, params));
}

} // namespace

QList<QString> customFieldKeys(Database &db, const Caller &caller, const char *entity)
{
    QList<QString> keys;
    for (const auto &field : fieldDefinitions(db, caller.tenantId, entity))
        keys.append(field.key);
    return keys;
}

// The row's price in cents, none where its cell is empty; a price that does not read as an amount of
// at least 0 €, has more decimals than cents or lies beyond the bound of every amount a document
// carries refuses the row, which is better skipped than imported at 0,00 €.
std::optional<qint64> rowPrice(const ImportRow &row)
{
    const std::optional<QString> price = row.value(QStringLiteral("price"));
    if (!price)
        return std::nullopt;
    if (hasMoreThanCents(*price))
        throw ApiFailure::validation(
            QStringLiteral("Der Preis „%1“ hat mehr als zwei Nachkommastellen; bitte auf den Cent genau angeben.")
                .arg(*price));
    const std::optional<qint64> cents = parsedCents(*price);
    if (!cents)
        throw ApiFailure::validation(QStringLiteral("Der Preis „%1“ ist kein Betrag ab 0 €.").arg(*price));
    requireWithinBounds(*cents, QStringLiteral("Der Preis"));
    return cents;
}

bool importContact(Database &db, const RpcRegistry &registry, const Caller &caller, const ImportRow &row)
{
    if (!row.value(QStringLiteral("name")))
        return false;
    if (const auto email = row.value(QStringLiteral("email")); email && contactWithAddress(db, caller, *email))
        return false;
    JSONObject params;
    addTexts(params, row, {"name", "partnerName", "email", "phone", "address", "source"});
    if (const auto tags = row.value(QStringLiteral("tags"))) {
        JSONValue::Array list;
        for (const QString &tag : parsedList(*tags))
            list.append(JSONValue::string(tag));
        params.insert(QStringLiteral("tags"), JSONValue::array(list));
    }
    const qint64 id = resultId(callOperation(db, registry, QStringLiteral("contacts.create"), caller, params));
    saveCustomValues(db, registry, caller, row, "contact", id);
    return true;
}

bool importProject(Database &db, const RpcRegistry &registry, const Caller &caller, const ImportRow &row)
{
    if (!row.value(QStringLiteral("title")))
        return false;
    const auto contact = projectContact(db, registry, caller, row);
    if (!contact)
        return false;
    JSONObject params{{QStringLiteral("contactId"), JSONValue::number(double(*contact))}};
    addTexts(params, row, {"title", "location", "inquiryText"});
    const auto category = row.value(QStringLiteral("category"));
    params.insert(QStringLiteral("category"),
                  JSONValue::string(
                      category ? catalogueKey(db, caller, "categories", *category).value_or(QStringLiteral("sonstiges"))
                               : QStringLiteral("sonstiges")));
    if (const auto day = KeldoraKit::tableDay(row.value(QStringLiteral("eventDate")).value_or(QString())))
        params.insert(QStringLiteral("eventDate"), JSONValue::string(storedInstant(dateOnlyInstant(*day))));
    const qint64 id = resultId(callOperation(db, registry, QStringLiteral("projects.create"), caller, params));

    if (const auto status = row.value(QStringLiteral("status"))) {
        if (const auto stage = catalogueKey(db, caller, "stages", *status))
            callOperation(db, registry, QStringLiteral("projects.setStatus"), caller,
                          {{QStringLiteral("id"), JSONValue::number(double(id))},
                           {QStringLiteral("status"), JSONValue::string(*stage)}});
    }
    if (const auto cents = rowPrice(row))
        db.prepare("UPDATE projects SET price_cents = ? WHERE id = ?").bind(1, *cents).bind(2, id).run();
    saveCustomValues(db, registry, caller, row, "project", id);
    return true;
}

bool importService(Database &db, const Caller &caller, const ImportRow &row)
{
    const auto name = row.value(QStringLiteral("name"));
    auto settings = workspaceSettings(db, caller.tenantId);
    if (!name || !settings)
        return false;
    qint64 lastId = 0;
    for (const auto &package : settings->packages) {
        if (package.name.toCaseFolded() == name->toCaseFolded())
            return false;
        lastId = std::max(lastId, package.id);
    }
    Components::Schemas::ServicePackage package;
    package.id = lastId + 1;
    package.name = *name;
    package.description = row.value(QStringLiteral("description"));
    package.priceCents = rowPrice(row).value_or(0);
    package.unit = row.value(QStringLiteral("unit")).value_or(QStringLiteral("Pauschal"));
    package.category = row.value(QStringLiteral("category"));
    settings->packages.append(package);
    db.prepare("UPDATE tenant_settings SET document = ? WHERE tenant_id = ?")
        .bind(1, jsonColumn(*settings))
        .bind(2, caller.tenantId)
        .run();
    return true;
}

} // namespace KeldoraServer
