#include "PlanChecks.h"

#include "ApiFailure.h"
#include "Handlers/InvoiceMoney.h"
#include "Handlers/PaymentPlanSchedule.h"

#include "KeldoraKit/ImportTable/TableDay.h"

namespace KeldoraServer {

namespace {

using Rule = Components::Schemas::PlanIssueRule;

// Days and a date are kept by every rule that carries them, whatever its type: the editor sends days
// from 0 to 365 and a date that is a day or empty.
void requireRule(const Rule &rule, const QString &name)
{
    using Type = Rule::_TypePayload;
    if (rule.days && (*rule.days < 0 || *rule.days > 365))
        throw ApiFailure::validation(name + QStringLiteral(": Tage zwischen 0 und 365 angeben."));
    if (rule._type != Type::date) {
        if (rule.date && !rule.date->isEmpty() && !dayFromText(*rule.date))
            throw ApiFailure::validation(name + QStringLiteral(": Das Datum ist kein gültiger Tag."));
        return;
    }
    const QString text = rule.date.value_or(QString());
    const std::optional<QDate> day = dayFromText(text);
    if (!day)
        throw ApiFailure::validation(
            name + QStringLiteral(": ")
            + KeldoraKit::missingDayText(text).value_or(QStringLiteral("Datum für die Rechnungsstellung wählen.")));
    requireBillingDay(*day, text);
}

// A step's label names the invoice line it becomes: one line, as every line's name.
void requireOneLineLabel(const QString &label, const QString &name)
{
    if (label.contains(u'\r') || label.contains(u'\n'))
        throw ApiFailure::validation(name + QStringLiteral(": Die Bezeichnung darf keinen Zeilenumbruch enthalten."));
}

} // namespace

void requirePlanShape(const Components::Schemas::PaymentPlan &plan)
{
    if (plan.steps.isEmpty() || plan.steps.size() > 6)
        throw ApiFailure::validation(QStringLiteral("Ein Zahlungsplan hat eine bis sechs Anzahlungen."));
    if (plan.termDays < 0 || plan.termDays > 90)
        throw ApiFailure::validation(QStringLiteral("Das Zahlungsziel liegt zwischen 0 und 90 Tagen."));
    qint64 percents = 0;
    for (const auto &step : plan.steps) {
        const bool percent = step.kind == std::decay_t<decltype(step)>::KindPayload::percent;
        if (percent && (step.value < 1 || step.value > 99))
            throw ApiFailure::validation(QStringLiteral("Anzahlung: Prozentsatz zwischen 1 und 99 angeben."));
        if (!percent && step.value <= 0)
            throw ApiFailure::validation(QStringLiteral("Anzahlung: Betrag angeben."));
        requireWithinBounds(step.value, QStringLiteral("Der Betrag einer Anzahlung"));
        requireOneLineLabel(step.label, QStringLiteral("Anzahlung"));
        requireRule(step.issue, QStringLiteral("Anzahlung"));
        if (percent)
            percents += step.value;
    }
    // Deposits in percent that come to more than the whole exceed every offer's amount.
    if (percents > 100)
        throw ApiFailure::validation(QStringLiteral("Die Anzahlungen übersteigen den Angebotsbetrag."));
    requireOneLineLabel(plan.rest.label, QStringLiteral("Restzahlung"));
    requireRule(plan.rest.issue, QStringLiteral("Restzahlung"));
}

} // namespace KeldoraServer
