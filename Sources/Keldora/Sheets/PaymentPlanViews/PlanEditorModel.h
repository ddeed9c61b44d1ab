#pragma once

#include "KeldoraKit/PaymentPlanMath.h"

#include <QDate>

#include <functional>

// The rules of the payment plan editor, without a window: what each control writes into the plan,
// and what the preview shows. A plan of an offer is previewed and checked on that offer; a template
// plan (the default plan, a package's plan) on the example offer of the studio's tax settings, with
// only the messages that hold whatever the offer.
namespace Keldora {

class PlanEditorModel {
public:
    // A step's index, or none for the rest payment.
    using Part = std::optional<qsizetype>;

    struct PreviewLine {
        QString title; // the label, with the share of a percent step: "Anzahlung (30 %)"
        qint64 cents{};
        QString ruleText;
        friend bool operator==(const PreviewLine &, const PreviewLine &) = default;
    };

    PlanEditorModel(KeldoraKit::PaymentPlan plan, std::optional<KeldoraKit::PaymentPlanMath::PlanTotalsInput> offer,
                    KeldoraKit::TaxSettings tax);

    const KeldoraKit::PaymentPlan &plan() const { return m_plan; }
    void setPlan(KeldoraKit::PaymentPlan plan) { m_plan = std::move(plan); }
    bool hasOffer() const { return m_offer.has_value(); }
    void setTax(const KeldoraKit::TaxSettings &tax) { m_tax = tax; }
    void setOffer(std::optional<KeldoraKit::PaymentPlanMath::PlanTotalsInput> offer) { m_offer = std::move(offer); }

    // The step at `index`, or the standard plan's first step once the index has left the list.
    KeldoraKit::PlanStep step(qsizetype index) const;
    KeldoraKit::PlanIssueRule rule(Part part) const;

    // The offer the preview and the checks run on.
    KeldoraKit::PaymentPlanMath::PlanTotalsInput preview() const;
    KeldoraKit::PaymentPlanMath::Breakdown breakdown() const;
    // "Vorschau", or for a template "Vorschau (Beispiel: Angebot über 1.190,00 €)".
    QString previewTitle() const;
    // One line per step, then the rest.
    QList<PreviewLine> previewLines() const;
    QStringList messages() const;

    bool canAddStep() const;
    QString addStepTip() const;
    bool canRemoveStep() const;
    QString removeStepTip() const;
    // "sofort fällig", "14 Tage ab Rechnungsstellung".
    QString termText() const;
    // The day a date picker of the part shows: its rule's day, else `today`.
    QDate shownDay(Part part, QDate today) const;

    // The writes of the controls. Each write to a step whose index has left the list is dropped.
    // "Anzahlung <n + 1>", 20 %, issued 30 days before the appointment.
    void addStep();
    void removeStep(qsizetype index);
    void setLabel(Part part, const QString &label);
    // A negative entry stores 0; there is no upper limit (the checks report it).
    void setPercent(qsizetype index, qint64 percent);
    void setAmountCents(qsizetype index, qint64 cents);
    // Another kind starts over: 30 %, or the gross amount 30 % of the previewed offer comes to.
    void setKind(qsizetype index, KeldoraKit::PlanStep::Kind kind);
    // Another kind of rule keeps what the new kind uses: days (else 30 before, 0 after the
    // appointment), or the date (else today's).
    void setRuleType(Part part, KeldoraKit::PlanIssueRule::Kind type, QDate today);
    void setDays(Part part, qint64 days);
    void setDay(Part part, QDate day);
    void setTermDays(qint64 days);

    // The text a rule kind is offered under.
    static QString kindText(KeldoraKit::PlanIssueRule::Kind kind);

private:
    void updateStep(qsizetype index, const std::function<void(KeldoraKit::PlanStep &)> &change);
    void updateRule(Part part, const std::function<void(KeldoraKit::PlanIssueRule &)> &change);

    KeldoraKit::PaymentPlan m_plan;
    std::optional<KeldoraKit::PaymentPlanMath::PlanTotalsInput> m_offer;
    KeldoraKit::TaxSettings m_tax;
};

} // namespace Keldora
