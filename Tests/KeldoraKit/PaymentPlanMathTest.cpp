// What a payment plan comes to against an offer, its validation, instalments and their days, and the
// plan's state words.
#include "KeldoraKit/Installments.h"
#include "KeldoraKit/PaymentPlanMath.h"
#include "KeldoraKit/PlanCalendar.h"
#include "KeldoraKit/PlanText.h"
#include "Support/KitPrinters.h"

#include <gtest/gtest.h>

#include <limits>

using namespace KeldoraKit;
using namespace KeldoraKit::PaymentPlanMath;
using StepKind = PlanStep::Kind;
using RuleKind = PlanIssueRule::Kind;

namespace {

const PlanTotalsInput netOffer{{{1000, 10000}}, QStringLiteral("none"), 0, 19, PricingMode::netto};
const PlanTotalsInput grossOffer{{{1000, 11900}}, QStringLiteral("none"), 0, 19, PricingMode::brutto};
const PlanTotalsInput grossAtZero{{{1000, 10000}}, QStringLiteral("none"), 0, 0, PricingMode::brutto};
const PlanTotalsInput noLines{{}, QStringLiteral("none"), 0, 19, PricingMode::netto};

PlanStep step(StepKind kind, qint64 value, PlanIssueRule issue = {})
{
    return {QStringLiteral("Anzahlung"), kind, value, std::move(issue)};
}

PaymentPlan planOf(QList<PlanStep> steps)
{
    PaymentPlan plan = PaymentPlan::standard();
    plan.steps = std::move(steps);
    return plan;
}

TEST(PlanAmounts, DepositsNetAndGross)
{
    const struct {
        const char *name;
        const PlanTotalsInput &offer;
        StepKind kind;
        qint64 value;
        DepositAmount expected;
    } cases[] = {
        {"30 % net", netOffer, StepKind::percent, 30, {3000, 3570}},
        {"33 % net", netOffer, StepKind::percent, 33, {3300, 3927}},
        {"gross amount on a net offer", netOffer, StepKind::amount, 5000, {4202, 5000}},
        {"100 % net", netOffer, StepKind::percent, 100, {10000, 11900}},
        {"percent beyond 100 counts as 100", netOffer, StepKind::percent, 150, {10000, 11900}},
        {"30 % gross", grossOffer, StepKind::percent, 30, {3570, 3570}},
        {"amount on a gross offer", grossOffer, StepKind::amount, 5000, {5000, 5000}},
        {"negative amount on a gross offer", grossOffer, StepKind::amount, -5, {-5, 0}},
        {"gross at 0 % is priced net", grossAtZero, StepKind::percent, 30, {3000, 3000}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(depositAmount(c.offer, c.kind, c.value), c.expected) << c.name;
}

TEST(PlanAmounts, BreakdownOfTheRest)
{
    EXPECT_EQ(breakdown(netOffer, planOf({step(StepKind::percent, 30)})), (Breakdown{11900, {3570}, 8330}));
    EXPECT_EQ(breakdown(netOffer, planOf({step(StepKind::percent, 100)})), (Breakdown{11900, {11900}, 0}));
    EXPECT_EQ(breakdown(netOffer, planOf({step(StepKind::percent, 60), step(StepKind::percent, 50)})),
              (Breakdown{11900, {7140, 5950}, -1190}));
    EXPECT_EQ(breakdown(netOffer, planOf({})), (Breakdown{11900, {}, 11900}));
}

TEST(PlanValidation, MessagesInOrder)
{
    const PlanIssueRule noDate{RuleKind::date, std::nullopt, QString()};
    PaymentPlan restOnDate = planOf({step(StepKind::percent, 30)});
    restOnDate.rest.issue = {RuleKind::date, std::nullopt, std::nullopt};
    const struct {
        const char *name;
        PaymentPlan plan;
        const PlanTotalsInput &offer;
        QStringList expected;
    } cases[] = {
        {"valid", planOf({step(StepKind::percent, 30)}), netOffer, {}},
        {"whole offer in one deposit", planOf({step(StepKind::amount, 11900)}), netOffer, {}},
        {"one step of 0 %",
         planOf({step(StepKind::percent, 0)}),
         netOffer,
         {QStringLiteral("Anzahlung: Prozentsatz zwischen 1 und 99 angeben."),
          QStringLiteral("Jede Anzahlung muss größer als 0 € sein.")}},
        {"second step without amount",
         planOf({step(StepKind::percent, 30), step(StepKind::amount, 0)}),
         netOffer,
         {QStringLiteral("Anzahlung 2: Betrag angeben."), QStringLiteral("Jede Anzahlung muss größer als 0 € sein.")}},
        {"deposits beyond the offer",
         planOf({step(StepKind::percent, 60), step(StepKind::percent, 50)}),
         netOffer,
         {QStringLiteral("Die Anzahlungen übersteigen den Angebotsbetrag.")}},
        {"100 %",
         planOf({step(StepKind::percent, 100)}),
         netOffer,
         {QStringLiteral("Anzahlung: Prozentsatz zwischen 1 und 99 angeben.")}},
        {"dates missing",
         planOf({step(StepKind::percent, 30), step(StepKind::percent, 20, noDate)}),
         netOffer,
         {QStringLiteral("Anzahlung 2: Datum für die Rechnungsstellung wählen.")}},
        {"rest date missing",
         restOnDate,
         netOffer,
         {QStringLiteral("Restzahlung: Datum für die Rechnungsstellung wählen.")}},
        {"offer without lines",
         planOf({step(StepKind::percent, 0, noDate)}),
         noLines,
         {QStringLiteral("Anzahlung: Prozentsatz zwischen 1 und 99 angeben."),
          QStringLiteral("Anzahlung: Datum für die Rechnungsstellung wählen."),
          QStringLiteral("Ein Zahlungsplan braucht einen Angebotsbetrag über 0 €.")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(validate(c.plan, c.offer), c.expected) << c.name;
}

TEST(PlanValidation, TemplatePlansOnTheExampleOffer)
{
    const TaxSettings net;
    const TaxSettings gross{TaxCountry::de, false, 19, PricingMode::brutto};
    const TaxSettings small{TaxCountry::de, true, 0, PricingMode::brutto};
    EXPECT_EQ(breakdown(exampleOffer(net), PaymentPlan::standard()), (Breakdown{119000, {35700}, 83300}));
    EXPECT_EQ(breakdown(exampleOffer(gross), PaymentPlan::standard()).totalCents, 100000);
    EXPECT_EQ(exampleOffer(small).pricingMode, PricingMode::netto);
    EXPECT_EQ(breakdown(exampleOffer(small), PaymentPlan::standard()).totalCents, 100000);

    // Fixed deposits beyond the example are no template's fault; a missing date is.
    PaymentPlan plan = planOf({step(StepKind::amount, 200000), step(StepKind::percent, 0)});
    EXPECT_EQ(templateMessages(plan, net),
              QStringList{QStringLiteral("Anzahlung 2: Prozentsatz zwischen 1 und 99 angeben.")});
    plan.rest.issue = {RuleKind::date, std::nullopt, QString()};
    EXPECT_EQ(templateMessages(plan, net).last(),
              QStringLiteral("Restzahlung: Datum für die Rechnungsstellung wählen."));
}

TEST(Instalments, SpreadOverDays)
{
    const QDate today(2026, 12, 17);
    const struct {
        const char *name;
        qint64 total;
        qint64 count;
        QString firstDue;
        qint64 interval;
        QList<Installment> expected;
    } cases[] = {
        {"monthly from the 31st",
         100000,
         3,
         QStringLiteral("2025-01-31"),
         0,
         {{33333, QStringLiteral("2025-01-31")},
          {33333, QStringLiteral("2025-03-03")},
          {33334, QStringLiteral("2025-03-31")}}},
        {"every 14 days",
         100000,
         3,
         QStringLiteral("2025-01-20"),
         14,
         {{33333, QStringLiteral("2025-01-20")},
          {33333, QStringLiteral("2025-02-03")},
          {33334, QStringLiteral("2025-02-17")}}},
        {"at least two, into the next year",
         100000,
         1,
         QStringLiteral("2024-12-15"),
         -3,
         {{50000, QStringLiteral("2024-12-15")}, {50000, QStringLiteral("2025-01-15")}}},
        {"no first day starts today",
         1000,
         2,
         QString(),
         0,
         {{500, QStringLiteral("2026-12-17")}, {500, QStringLiteral("2027-01-17")}}},
        {"a negative total",
         -1001,
         2,
         QStringLiteral("2025-01-01"),
         1,
         {{-501, QStringLiteral("2025-01-01")}, {-500, QStringLiteral("2025-01-02")}}},
        {"no such day falls back to today",
         100,
         2,
         QStringLiteral("0000-01-01"),
         0,
         {{50, QStringLiteral("2026-12-17")}, {50, QStringLiteral("2026-12-17")}}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(buildInstallments(c.total, c.count, c.firstDue, c.interval, today), c.expected) << c.name;
    EXPECT_EQ(buildInstallments(100000, 30, QStringLiteral("2025-01-01"), 0, today).size(), 24);
    EXPECT_EQ(buildInstallments(100, 2, QStringLiteral("2025-01-01"), std::numeric_limits<qint64>::max(), today)
                  .last()
                  .dueDate,
              QStringLiteral("2026-12-17"));
}

TEST(Instalments, Validation)
{
    const auto rates = [](std::initializer_list<std::pair<qint64, const char *>> list) {
        QList<Installment> result;
        for (const auto &[cents, due] : list)
            result.append({cents, QString::fromUtf8(due)});
        return result;
    };
    const struct {
        const char *name;
        QList<Installment> installments;
        qint64 payable;
        std::optional<QString> earliest;
        QStringList expected;
    } cases[] = {
        {"valid", rates({{500, "2025-03-01"}, {500, "2025-03-01"}}), 1000, QStringLiteral("2025-03-01"), {}},
        {"empty", {}, 1000, std::nullopt, {}},
        {"one only, sum not checked",
         rates({{500, "2025-03-01"}}),
         1000,
         std::nullopt,
         {QStringLiteral("Ein Ratenplan braucht mindestens zwei Raten.")}},
        {"descending",
         rates({{500, "2025-03-01"}, {500, "2025-02-01"}}),
         1000,
         std::nullopt,
         {QStringLiteral("Die Raten müssen zeitlich aufsteigend fällig sein.")}},
        {"before the invoice",
         rates({{500, "2025-03-14"}, {500, "2025-04-01"}}),
         1000,
         QStringLiteral("2025-03-15"),
         {QStringLiteral("Eine Rate liegt vor dem Rechnungsdatum — bitte die Fälligkeiten anpassen.")}},
        {"empty earliest day", rates({{500, "2025-03-14"}, {500, "2025-04-01"}}), 1000, QString(), {}},
        {"everything at once",
         rates({{0, ""}, {123450, "2025-02-01"}, {0, "2025-01-01"}}),
         130000,
         QStringLiteral("2025-01-15"),
         {QStringLiteral("Jede Rate muss größer als 0 € sein."),
          QStringLiteral("Jede Rate braucht ein Fälligkeitsdatum."),
          QStringLiteral("Die Raten müssen zeitlich aufsteigend fällig sein."),
          QStringLiteral("Eine Rate liegt vor dem Rechnungsdatum — bitte die Fälligkeiten anpassen."),
          QStringLiteral("Die Raten (1.234,50 €) müssen genau den Rechnungsbetrag (1.300,00 €) ergeben.")}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(validateInstallments(c.installments, c.payable, c.earliest), c.expected) << c.name;
}

TEST(PlanDays, IsoTextsAndDays)
{
    for (const char *text : {"2025-3-1", "2025-03-01 ", "25-03-01", "2025/03/01", ""})
        EXPECT_FALSE(isISODate(QString::fromUtf8(text))) << text;
    EXPECT_TRUE(isISODate(QStringLiteral("2025-13-45")));
    EXPECT_EQ(dateFromISO(QStringLiteral("2025-02-31")), QDate(2025, 3, 3));
    EXPECT_EQ(dateFromISO(QStringLiteral("2025-13-01")), QDate(2026, 1, 1));
    EXPECT_EQ(dateFromISO(QStringLiteral("2025-03-00")), QDate(2025, 2, 28));
    EXPECT_EQ(dateFromISO(QStringLiteral("2025-00-10")), QDate(2024, 12, 10));
    EXPECT_EQ(dateFromISO(QStringLiteral("2025-3-1")), std::nullopt);
    EXPECT_EQ(dateFromISO(std::nullopt), std::nullopt);
    EXPECT_EQ(isoDate(QDate(987, 6, 5)), QStringLiteral("0987-06-05"));
}

TEST(PlanWords, StatesAndDays)
{
    using PlanText::Tone;
    const struct {
        const char *status;
        PlanText::StateWord step;
        PlanText::StateWord installment;
    } cases[] = {
        {"geplant", {QStringLiteral("geplant"), Tone::secondary}, {QStringLiteral("offen"), Tone::blue}},
        {"entwurf", {QStringLiteral("Entwurf"), Tone::orange}, {QStringLiteral("offen"), Tone::blue}},
        {"Entwurf", {QStringLiteral("Entwurf"), Tone::secondary}, {QStringLiteral("offen"), Tone::blue}},
        {"offen", {QStringLiteral("offen"), Tone::blue}, {QStringLiteral("offen"), Tone::blue}},
        {"teilbezahlt", {QStringLiteral("teilbezahlt"), Tone::orange}, {QStringLiteral("teilbezahlt"), Tone::orange}},
        {"bezahlt", {QStringLiteral("bezahlt"), Tone::green}, {QStringLiteral("bezahlt"), Tone::green}},
        {"storniert", {QStringLiteral("storniert"), Tone::red}, {QStringLiteral("offen"), Tone::blue}},
        {"entfallen", {QStringLiteral("entfallen"), Tone::secondary}, {QStringLiteral("offen"), Tone::blue}},
        {"ueberfaellig", {QStringLiteral("ueberfaellig"), Tone::secondary}, {QStringLiteral("überfällig"), Tone::red}},
        {"überfällig", {QStringLiteral("überfällig"), Tone::secondary}, {QStringLiteral("offen"), Tone::blue}},
        {"", {QString(), Tone::secondary}, {QStringLiteral("offen"), Tone::blue}},
    };
    for (const auto &c : cases) {
        EXPECT_EQ(PlanText::stepStatus(QString::fromUtf8(c.status)), c.step) << c.status;
        EXPECT_EQ(PlanText::installmentStatus(QString::fromUtf8(c.status)), c.installment) << c.status;
    }

    EXPECT_EQ(PlanText::day(std::nullopt), QStringLiteral("—"));
    EXPECT_EQ(PlanText::day(QString()), QStringLiteral("—"));
    EXPECT_EQ(PlanText::day(QStringLiteral("2025-12-01")), QStringLiteral("01.12.2025"));
    EXPECT_EQ(PlanText::day(QStringLiteral("2025-3-4")), QStringLiteral("4.3.2025"));
    EXPECT_EQ(PlanText::day(QStringLiteral("morgen")), QStringLiteral("morgen"));

    const QStringList offerAmounts{QStringLiteral("Die Anzahlungen übersteigen den Angebotsbetrag."),
                                   QStringLiteral("Jede Anzahlung muss größer als 0 € sein."),
                                   QStringLiteral("Ein Zahlungsplan braucht einen Angebotsbetrag über 0 €.")};
    EXPECT_EQ(PlanText::structuralOnly({}), QStringList());
    EXPECT_EQ(PlanText::structuralOnly(offerAmounts), QStringList());
    EXPECT_EQ(
        PlanText::structuralOnly(QStringList{QStringLiteral("b")} + offerAmounts + QStringList{QStringLiteral("a")}),
        (QStringList{QStringLiteral("b"), QStringLiteral("a")}));
}

} // namespace
