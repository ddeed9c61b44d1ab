#pragma once

#include <QGraphicsDropShadowEffect>

class QVariantAnimation;

namespace Keldora::UI {

// A card that rises 2 pixels and casts a soft shadow while the pointer is over it, easing both ways.
// With reduced motion it stays in place and only the shadow fades.
class HoverLift : public QGraphicsDropShadowEffect {
    Q_OBJECT

public:
    // Installs itself as the card's graphics effect.
    explicit HoverLift(QWidget *card);

    bool isHovering() const { return m_hovering; }
    // 0 at rest, 1 fully lifted; follows the hover animation.
    qreal progress() const { return m_progress; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QRectF boundingRectFor(const QRectF &rect) const override;
    void draw(QPainter *painter) override;

private:
    void setHovering(bool hovering);
    void setProgress(qreal progress);

    QVariantAnimation *m_animation;
    bool m_hovering = false;
    qreal m_progress = 0;
};

} // namespace Keldora::UI
