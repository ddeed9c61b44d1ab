#include "KitPrinters.h"

#include "FieldPrinter.h"

#include "KeldoraAPI/Runtime/Codable.h"

#include <QStringList>

#include <ostream>

namespace KeldoraKit {

namespace {

template <typename Record>
void printJson(const Record &record, std::ostream *out)
{
    *out << KeldoraAPI::encodeJson(record).toStdString();
}

} // namespace

namespace InvoiceMath {

void PrintTo(const LineItem &item, std::ostream *out)
{
    KeldoraTest::printFields(out, {"quantityMilli", "unitPriceCents"}, item.quantityMilli, item.unitPriceCents);
}

void PrintTo(const Totals &totals, std::ostream *out)
{
    KeldoraTest::printFields(
        out,
        {"netCents", "discountCents", "taxableCents", "taxCents", "grossCents", "subtotalCents", "docDiscountCents"},
        totals.netCents, totals.discountCents, totals.taxableCents, totals.taxCents, totals.grossCents,
        totals.subtotalCents, totals.docDiscountCents);
}

} // namespace InvoiceMath

void PrintTo(const User &user, std::ostream *out)
{
    printJson(user, out);
}

void PrintTo(const SignedIn &signedIn, std::ostream *out)
{
    KeldoraTest::printFields(out, {"user"}, signedIn.user);
}

void PrintTo(const MfaRequired &required, std::ostream *out)
{
    KeldoraTest::printFields(out, {"challenge", "factor"}, required.challenge, required.factor);
}

void PrintTo(const APIError &error, std::ostream *out)
{
    KeldoraTest::printFields(out, {"status", "code", "message"}, error.status(), error.code(), error.message());
}

void PrintTo(const RecordRef &record, std::ostream *out)
{
    *out << record.kind.toStdString() << ' ' << record.id;
}

void PrintTo(const ChangeSet &changes, std::ostream *out)
{
    if (changes.isEverything()) {
        *out << "everything";
        return;
    }
    QStringList kinds(changes.kinds().begin(), changes.kinds().end());
    kinds.sort();
    *out << '{' << kinds.join(QStringLiteral(", ")).toStdString() << '}';
}

void PrintTo(const OfflineStore::QueuedAction &action, std::ostream *out)
{
    KeldoraTest::printFields(out, {"id", "operationID", "path", "body", "createdAt", "idempotencyKey"}, action.id,
                             action.operationID, action.path, action.body, action.createdAt, action.idempotencyKey);
}

void PrintTo(const TaxSettings &settings, std::ostream *out)
{
    KeldoraTest::printFields(out, {"country", "isKleinunternehmer", "defaultRate", "pricingMode"}, settings.country,
                             settings.isKleinunternehmer, settings.defaultRate, settings.pricingMode);
}

void PrintTo(const PlanIssueRule &rule, std::ostream *out)
{
    printJson(rule, out);
}

void PrintTo(const PlanStep &step, std::ostream *out)
{
    printJson(step, out);
}

void PrintTo(const PaymentPlan &plan, std::ostream *out)
{
    printJson(plan, out);
}

void PrintTo(const Installment &installment, std::ostream *out)
{
    printJson(installment, out);
}

} // namespace KeldoraKit
