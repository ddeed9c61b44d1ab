#include "StatusPill.h"

#include "UI/StatusChip.h"

namespace Keldora {

QColor toneColor(KeldoraKit::PlanText::Tone tone, const QWidget &widget)
{
    using Tone = KeldoraKit::PlanText::Tone;
    switch (tone) {
    case Tone::orange: return QColor(0xFF, 0x95, 0x00);
    case Tone::blue: return QColor(0x00, 0x7A, 0xFF);
    case Tone::green: return QColor(0x34, 0xC7, 0x59);
    case Tone::red: return QColor(0xFF, 0x3B, 0x30);
    case Tone::secondary: break;
    }
    return UI::secondaryTint(widget);
}

UI::StatusChip *statusPill(const KeldoraKit::PlanText::StateWord &word, QWidget *parent)
{
    return new UI::StatusChip(word.text, toneColor(word.tone, *parent), true, parent);
}

} // namespace Keldora
