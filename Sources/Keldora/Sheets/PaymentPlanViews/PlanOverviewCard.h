#pragma once

#include "UI/Card.h"

namespace Components::Schemas {
struct PlanOverview;
}

namespace Keldora {

class NavigationContext;

// "Zahlungsplan": where an offer's plan stands, as the server worked it out: paid steps of all, the
// payment term, one row per step (amount, invoice and due day, state, its invoice as a link that
// opens it), the total and the next step.
class PlanOverviewCard : public UI::Card {
    Q_OBJECT

public:
    PlanOverviewCard(NavigationContext &model, const Components::Schemas::PlanOverview &plan,
                     QWidget *parent = nullptr);

    // "Nächster Schritt: <b>label</b> über 1.000,00 € — Rechnung am 01.03.2025" (the step's rule
    // without an issue day), the server's texts escaped; none when the plan is through.
    static std::optional<QString> nextStepText(const Components::Schemas::PlanOverview &plan);
};

} // namespace Keldora
