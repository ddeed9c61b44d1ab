#include "Motion.h"

#include <QApplication>

namespace Keldora::UI::Motion {

namespace {

QEasingCurve cubic(QPointF first, QPointF second)
{
    QEasingCurve curve(QEasingCurve::BezierSpline);
    curve.addCubicBezierSegment(first, second, QPointF(1, 1));
    return curve;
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
    return !QApplication::isEffectEnabled(Qt::UI_General);
}

} // namespace Keldora::UI::Motion
