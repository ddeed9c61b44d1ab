#include "HoverLift.h"

#include "UI/Motion.h"

#include <QEvent>
#include <QPainter>
#include <QVariantAnimation>
#include <QWidget>

namespace Keldora::UI {

namespace {

constexpr qreal lift = 2;

} // namespace

HoverLift::HoverLift(QWidget *card)
    : QGraphicsDropShadowEffect(card)
    , m_animation(new QVariantAnimation(this))
{
    m_animation->setEasingCurve(Motion::hover().curve);
    m_animation->setDuration(int(Motion::hover().duration.count()));
    connect(m_animation, &QVariantAnimation::valueChanged, this,
            [this](const QVariant &value) { setProgress(value.toReal()); });
    setProgress(0);
    card->installEventFilter(this);
    card->setGraphicsEffect(this);
}

bool HoverLift::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Enter)
        setHovering(true);
    else if (event->type() == QEvent::Leave)
        setHovering(false);
    return QGraphicsDropShadowEffect::eventFilter(watched, event);
}

void HoverLift::setHovering(bool hovering)
{
    if (hovering == m_hovering)
        return;
    m_hovering = hovering;
    m_animation->stop();
    m_animation->setStartValue(m_progress);
    m_animation->setEndValue(hovering ? 1.0 : 0.0);
    m_animation->start();
}

void HoverLift::setProgress(qreal progress)
{
    m_progress = progress;
    setBlurRadius(8 * progress);
    setOffset(0, 4 * progress);
    setColor(QColor::fromRgbF(0, 0, 0, float(0.1 * progress)));
}

QRectF HoverLift::boundingRectFor(const QRectF &rect) const
{
    return QGraphicsDropShadowEffect::boundingRectFor(rect).adjusted(0, -lift, 0, 0);
}

void HoverLift::draw(QPainter *painter)
{
    painter->save();
    if (!Motion::reducesMotion())
        painter->translate(0, -lift * m_progress);
    QGraphicsDropShadowEffect::draw(painter);
    painter->restore();
}

} // namespace Keldora::UI
