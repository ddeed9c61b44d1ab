#pragma once

#include <QEasingCurve>

#include <chrono>

namespace Keldora::UI::Motion {

// The entrance of fresh content and the lift of a hovered card, shared by every view that moves.
struct Animation {
    QEasingCurve curve;
    std::chrono::milliseconds duration;
};

const Animation &pageEnter();
const Animation &hover();

// The user's wish for still content: the desktop's "animations off" (Qt's general UI effects).
// With it, nothing moves, counts or shimmers; only the hover shadow still fades.
bool reducesMotion();

} // namespace Keldora::UI::Motion
