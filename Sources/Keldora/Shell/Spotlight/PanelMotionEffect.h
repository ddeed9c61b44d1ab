#pragma once

#include <QGraphicsEffect>

namespace Keldora {

// Draws a floating panel with its soft shadow, faded and scaled about the middle of its top edge:
// the panel stays live (it keeps focus and takes keys) while it comes and goes.
class PanelMotionEffect : public QGraphicsEffect {
    Q_OBJECT

public:
    PanelMotionEffect(qreal cornerRadius, QObject *parent = nullptr);

    void setMotion(qreal opacity, qreal scale);

    QRectF boundingRectFor(const QRectF &rect) const override;

protected:
    void draw(QPainter *painter) override;

private:
    qreal m_cornerRadius;
    qreal m_opacity = 1;
    qreal m_scale = 1;
};

} // namespace Keldora
