#pragma once

#include "KeldoraKit/InvoiceMath.h"
#include "KeldoraKit/PaymentPlan.h"

#include <QStringList>

// What a payment plan comes to in money against the figures of an offer, and what is wrong with it.
namespace KeldoraKit::PaymentPlanMath {

// The figures of the offer a plan is measured against.
struct PlanTotalsInput {
    QList<InvoiceMath::LineItem> items;
    QString discountKind; // "fixed", "percent", anything else for none
    qint64 discountValue{};
    qint64 taxRate{};
    PricingMode pricingMode = PricingMode::netto;

    InvoiceMath::Totals totals() const;
};

struct DepositAmount {
    qint64 unitPriceCents{}; // the single line of the deposit invoice
    qint64 grossCents{};
    friend bool operator==(const DepositAmount &, const DepositAmount &) = default;
};

struct Breakdown {
    qint64 totalCents{}; // the offer's gross amount
    QList<qint64> stepCents; // each deposit's gross amount, in step order
    qint64 restCents{}; // total minus the deposits; negative when they exceed it
    friend bool operator==(const Breakdown &, const Breakdown &) = default;
};

// Half up of base × percent / 100, the percent within 0 to 100.
qint64 depositNetFromPercent(qint64 baseCents, qint64 percent);
// One deposit invoice: a line of quantity 1 at the offer's rate. A gross offer (rate 1 or more)
// prices it gross, a percent of the gross total; otherwise it is priced net, a percent of the taxable
// base or the net of a (always gross) amount, and VAT is added.
DepositAmount depositAmount(const PlanTotalsInput &offer, PlanStep::Kind kind, qint64 value);
Breakdown breakdown(const PlanTotalsInput &offer, const PaymentPlan &plan);

// The German messages of what is wrong with the plan on this offer, empty when nothing is: the
// steps' values and dates, the rest's date, then the amounts.
QStringList validate(const PaymentPlan &plan, const PlanTotalsInput &offer);

// The offer a plan that belongs to no offer (the default plan, a package's plan) is previewed on:
// one line of 1.000,00 € under the studio's default rate and pricing mode (net for a small business).
PlanTotalsInput exampleOffer(const TaxSettings &tax);
// The messages of such a plan that hold whatever the offer: those about offer amounts dropped.
QStringList templateMessages(const PaymentPlan &plan, const TaxSettings &tax);

} // namespace KeldoraKit::PaymentPlanMath
