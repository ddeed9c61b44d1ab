#include "PanelMotionEffect.h"

#include <QPainter>

#include <algorithm>

namespace Keldora {

namespace {

// Black at 22 % opacity, blurred over 30 points, 12 points below the panel.
constexpr qreal shadowOpacity = 0.22;
constexpr qreal shadowBlur = 30;
constexpr qreal shadowOffset = 12;
constexpr int shadowSteps = 12;

// The blur as rings of growing, fainter rounded rectangles whose overlap builds the falloff.
void paintShadow(QPainter &painter, const QRectF &panel, qreal cornerRadius)
{
    painter.setPen(Qt::NoPen);
    const QRectF base = panel.translated(0, shadowOffset);
    for (int step = shadowSteps; step >= 1; --step) {
        const qreal spread = shadowBlur * step / shadowSteps - shadowBlur / 2;
        QColor color(Qt::black);
        color.setAlphaF(shadowOpacity / shadowSteps);
        painter.setBrush(color);
        const qreal radius = std::max<qreal>(0, cornerRadius + spread);
        painter.drawRoundedRect(base.adjusted(-spread, -spread, spread, spread), radius, radius);
    }
}

} // namespace

PanelMotionEffect::PanelMotionEffect(qreal cornerRadius, QObject *parent)
    : QGraphicsEffect(parent)
    , m_cornerRadius(cornerRadius)
{
}

void PanelMotionEffect::setMotion(qreal opacity, qreal scale)
{
    m_opacity = opacity;
    m_scale = scale;
    update();
}

QRectF PanelMotionEffect::boundingRectFor(const QRectF &rect) const
{
    return rect.adjusted(-shadowBlur, -shadowBlur, shadowBlur, shadowBlur + shadowOffset);
}

void PanelMotionEffect::draw(QPainter *painter)
{
    QPoint offset;
    const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset, QGraphicsEffect::NoPad);
    const QRectF panel = sourceBoundingRect(Qt::LogicalCoordinates);
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setOpacity(m_opacity);
    painter->translate(panel.center().x(), panel.top());
    painter->scale(m_scale, m_scale);
    painter->translate(-panel.center().x(), -panel.top());
    paintShadow(*painter, panel, m_cornerRadius);
    painter->drawPixmap(offset, pixmap);
    painter->restore();
}

} // namespace Keldora
