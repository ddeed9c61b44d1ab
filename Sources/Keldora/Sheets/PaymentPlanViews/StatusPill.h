#pragma once

#include "KeldoraKit/PlanText.h"

#include <QColor>

class QWidget;

namespace Keldora {

namespace UI {
class StatusChip;
}

// The colour of a plan's state word: the platform's named orange, blue, green and red, or the
// secondary text colour of `widget`.
QColor toneColor(KeldoraKit::PlanText::Tone tone, const QWidget &widget);
// A plan step's or instalment's state word in its tinted capsule.
UI::StatusChip *statusPill(const KeldoraKit::PlanText::StateWord &word, QWidget *parent);

} // namespace Keldora
