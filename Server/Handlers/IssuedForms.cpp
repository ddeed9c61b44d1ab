#include "IssuedForms.h"

#include "Database.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/InvoiceRecord.h"
#include "Handlers/NumberRanges.h"
#include "Handlers/ProjectCatalogue.h"
#include "Handlers/Rows.h"

#include <QCryptographicHash>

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
    next.bind(1, tenantId)
        .bind(2, series)
        .bind(3, qint64(range.includeYear ? year : 0))
        .bind(4, std::max<qint64>(range.nextStart, 1));
    next.step();
    const QString number = KeldoraKit::DocumentNumber::formed(range, next.integer(0), year);
    requireNumberNotHeld(db, tenantId, number);
    return number;
}

} // namespace

QString numberDocument(Database &db, const Caller &caller, qint64 id, const QString &series)
{
    const QString number = nextNumber(db, caller.tenantId, series);
    db.prepare("UPDATE invoices SET number = ? WHERE id = ?").bind(1, number).bind(2, id).run();
    keepIssuedForm(db, caller, id);
    return number;
}

void keepIssuedForm(Database &db, const Caller &caller, qint64 id)
{
    std::optional<qint64> brandingId;
    if (const auto settings = workspaceSettings(db, caller.tenantId)) {
        const QByteArray branding = KeldoraAPI::encodeJson(settings->branding);
        const QString digest =
            QString::fromLatin1(QCryptographicHash::hash(branding, QCryptographicHash::Sha256).toHex());
        db.prepare("INSERT INTO issued_brandings (tenant_id, digest, branding) VALUES (?, ?, ?) "
                   "ON CONFLICT (tenant_id, digest) DO NOTHING")
            .bind(1, caller.tenantId)
            .bind(2, digest)
            .bind(3, QString::fromUtf8(branding))
            .run();
        auto kept = db.prepare("SELECT id FROM issued_brandings WHERE tenant_id = ? AND digest = ?");
        kept.bind(1, caller.tenantId).bind(2, digest);
        kept.step();
        brandingId = kept.integer(0);
    }
    db.prepare("UPDATE invoices SET issued_form = ?, issued_branding_id = ? WHERE id = ?")
        .bind(1, QString::fromUtf8(KeldoraAPI::encodeJson(readInvoice(db, caller, id))))
        .bind(2, brandingId)
        .bind(3, id)
        .run();
}

IssuedForm issuedForm(Database &db, const Schemas::InvoiceDetail &current)
{
    IssuedForm form{.document = current, .paidCents = current.paidCents, .openCents = openCents(current)};
    auto row = db.prepare("SELECT i.tenant_id, i.issued_form, b.branding FROM invoices i "
                          "LEFT JOIN issued_brandings b ON b.id = i.issued_branding_id WHERE i.id = ?");
    row.bind(1, current.id);
    if (!row.step())
        return form;
    const std::optional<QString> kept = current.number.isEmpty() ? std::nullopt : row.optionalText(1);
    if (!kept) {
        if (const auto settings = workspaceSettings(db, row.integer(0)))
            form.issuer = settings->branding;
        return form;
    }
    form.document = storedJson<Schemas::InvoiceDetail>(*kept);
    if (const auto issuer = row.optionalText(2))
        form.issuer = storedJson<Schemas::Branding>(*issuer);
    return form;
}

void keepFormsOfEarlierDocuments(Database &db)
{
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
