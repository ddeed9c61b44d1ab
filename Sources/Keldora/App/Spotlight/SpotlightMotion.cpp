/*
 * Supplies the easing curve and the closing time: 180 ms, or the length of `opening` for an
 * outside close and for an inside close with reduced motion.
 */
#include "SpotlightMotion.h"

#include <QPointF>

namespace Keldora::SpotlightMotion {

QEasingCurve curve()
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    // Both control points lie at height 1, so the movement starts fast and settles slowly.
    curve.addCubicBezierSegment(QPointF(0.16, 1), QPointF(0.3, 1), QPointF(1, 1));
    return curve;
}

std::chrono::milliseconds closingDuration(Closing closing, bool reducesMotion)
{
    constexpr std::chrono::milliseconds quick{180};
    switch (closing) {
    case Closing::inside: return reducesMotion ? opening : quick;
    case Closing::backdrop: return quick;
    case Closing::outside: break;
    }
    return opening;
}

} // namespace Keldora::SpotlightMotion
