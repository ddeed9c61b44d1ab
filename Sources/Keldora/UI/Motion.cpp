/*
 * Keeps the two shared animations and the process-wide wish for reduced motion in function-local
 * statics, each built on first use, and signals that wish only when it really changes.
 */
#include "Motion.h"

#include <QPointF>

namespace Keldora::UI::Motion {

namespace {

QEasingCurve cubic(QPointF first, QPointF second)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(first, second, QPointF(1, 1));
    return curve;
}

bool &reduced()
{
    static bool reduces = false;
    return reduces;
}

} // namespace

const Animation &pageEnter()
{
    static const Animation animation{cubic({0.16, 1}, {0.3, 1}), std::chrono::milliseconds(300)};
    return animation;
}

const Animation &hover()
{
    static const Animation animation{QEasingCurve(QEasingCurve::OutQuad), std::chrono::milliseconds(200)};
    return animation;
}

bool reducesMotion()
{
    return reduced();
}

void setReducesMotion(bool reduces)
{
    if (reduced() == reduces)
        return;
    // Stored before the signal, so a slot that asks `reducesMotion` already gets the new value.
    reduced() = reduces;
    Q_EMIT changes().changed();
}

Changes &changes()
{
    static Changes notifier;
    return notifier;
}

} // namespace Keldora::UI::Motion
