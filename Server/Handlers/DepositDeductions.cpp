#include "DepositDeductions.h"

#include "ApiFailure.h"
#include "Caller.h"
#include "Database.h"
#include "Handlers/InvoiceMoney.h"
#include "Handlers/PaymentPlanSchedule.h"

#include "KeldoraAPI/Runtime/JSONValue.h"
#include "KeldoraAPI/Schemas/InvoiceDetail.h"

namespace KeldoraServer {

namespace {

using Detail = Components::Schemas::InvoiceDetail;
using KeldoraAPI::JSONValue;

const QString depositsKey = QStringLiteral("anzahlungen");
const QString sumKey = QStringLiteral("summeCents");

std::optional<qint64> whole(const JSONValue::Object &members, const QString &key)
{
    const JSONValue value = members.value(key);
    if (const double *number = value.asNumber())
        return qint64(*number);
    return std::nullopt;
}

JSONValue cents(qint64 value)
{
    return JSONValue::number(double(value));
}

} // namespace

JSONValue deductionSnapshot(const QList<Detail> &deposits)
{
    JSONValue::Array kept;
    qint64 sum = 0;
    for (const Detail &deposit : deposits) {
        kept.append(JSONValue::object(
            {{QStringLiteral("id"), cents(deposit.id)},
             {QStringLiteral("number"), JSONValue::string(deposit.number)},
             {QStringLiteral("issueDate"), JSONValue::string(dayText(deposit.issueDate.toUTC().date()))},
             {QStringLiteral("taxRate"), cents(deposit.taxRate)},
             {QStringLiteral("netCents"), cents(deposit.netCents - deposit.discountCents)},
             {QStringLiteral("taxCents"), cents(deposit.taxCents)},
             {QStringLiteral("grossCents"), cents(deposit.grossCents)}}));
        sum += deposit.grossCents;
    }
    return JSONValue::object({{depositsKey, JSONValue::array(kept)}, {sumKey, cents(sum)}});
}

bool holdsDeduction(const JSONValue &snapshot)
{
    const JSONValue::Object *members = snapshot.asObject();
    if (!members)
        return false;
    const JSONValue deposits = members->value(depositsKey);
    return deposits.asArray() && whole(*members, sumKey);
}

QList<DeductedDeposit> deductedDeposits(const Detail &invoice)
{
    const bool cancellation = invoice.kind == Detail::KindPayload::storno;
    if ((invoice.kind != Detail::KindPayload::schluss && !cancellation) || !holdsDeduction(invoice.depositSnapshot))
        return {};
    const qint64 sign = cancellation ? -1 : 1;
    const JSONValue list = invoice.depositSnapshot.asObject()->value(depositsKey);
    QList<DeductedDeposit> deducted;
    for (const JSONValue &entry : *list.asArray()) {
        const JSONValue::Object *members = entry.asObject();
        if (!members)
            continue;
        const qint64 gross = whole(*members, QStringLiteral("grossCents")).value_or(0);
        const qint64 rate = whole(*members, QStringLiteral("taxRate")).value_or(invoice.taxRate);
        const qint64 net = whole(*members, QStringLiteral("netCents")).value_or(netFromGross(gross, rate));
        const JSONValue number = members->value(QStringLiteral("number"));
        const JSONValue issued = members->value(QStringLiteral("issueDate"));
        deducted.append({.number = number.asString() ? *number.asString() : QString(),
                         .issued = issued.asString() ? dayFromText(*issued.asString()) : std::nullopt,
                         .taxRate = rate,
                         .netCents = sign * net,
                         .taxCents = sign * whole(*members, QStringLiteral("taxCents")).value_or(gross - net),
                         .grossCents = sign * gross});
    }
    return deducted;
}

void requireNotDeducted(Database &db, const Caller &caller, const Detail &deposit)
{
    if (deposit.kind != Detail::KindPayload::anzahlung)
        return;
    auto deducting = db.prepare(
        "SELECT f.number FROM invoices f, json_each(f.deposit_snapshot, '$.anzahlungen') d "
        "WHERE f.tenant_id = ?1 AND f.kind = 'schluss' AND f.number <> '' AND f.status <> 'storniert' "
        "AND (json_extract(d.value, '$.id') = ?2 OR json_extract(d.value, '$.number') = ?3) ORDER BY f.id LIMIT 1");
    deducting.bind(1, caller.tenantId).bind(2, deposit.id).bind(3, deposit.number);
    if (deducting.step())
        throw ApiFailure::validation(
            QStringLiteral("Die Anzahlungsrechnung %1 wird von der Schlussrechnung %2 abgezogen. Bitte zuerst die "
                           "Schlussrechnung %2 stornieren.")
                .arg(deposit.number, deducting.text(0)));
}

qint64 deductedGross(const Detail &invoice)
{
    qint64 sum = 0;
    for (const DeductedDeposit &deposit : deductedDeposits(invoice))
        sum += deposit.grossCents;
    return sum;
}

} // namespace KeldoraServer
