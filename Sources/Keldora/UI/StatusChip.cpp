#include "UI/StatusChip.h"

#include "UI/Color.h"
#include "UI/FollowsAppearance.h"

#include <QPainter>
#include <QPainterPath>

namespace Keldora::UI {

StatusChip::StatusChip(const QString &text, QColor color, bool filled, QWidget *parent)
    : ElidedLabel(text, parent)
    , m_color(color)
    , m_filled(filled)
{
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.85);
    small.setWeight(QFont::Medium);
    setFont(small);
    setContentsMargins(8, 2, 8, 2);
    setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Fixed);
    // The text in the tint where it reads on the capsule, else a darker (or lighter) shade of it, in
    // the appearance in force.
    followAppearance(*this, [this](QWidget &) {
        QPalette tinted = palette();
        tinted.setColor(QPalette::WindowText,
                        Color::readable(m_color,
                                        {Color::blended(fillColor(), tinted.color(QPalette::Window)),
                                         Color::blended(fillColor(), tinted.color(QPalette::Base)),
                                         Color::blended(fillColor(), tinted.color(QPalette::AlternateBase))}));
        setPalette(tinted);
    });
}

QColor StatusChip::fillColor() const
{
    return m_filled ? Color::withAlpha(m_color, 0.12) : QColor(Qt::transparent);
}

void StatusChip::setBorderOpacity(qreal opacity)
{
    m_borderOpacity = opacity;
    m_outlined = true;
    update();
}

QColor StatusChip::borderColor() const
{
    return m_filled && !m_outlined ? QColor(Qt::transparent) : Color::withAlpha(m_color, m_borderOpacity);
}

void StatusChip::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = capsule.height() / 2;
    painter.setPen(borderColor().alpha() == 0 ? QPen(Qt::NoPen) : QPen(borderColor(), 1));
    painter.setBrush(fillColor());
    painter.drawRoundedRect(capsule, radius, radius);
    painter.end();
    ElidedLabel::paintEvent(event);
}

QColor secondaryTint(const QWidget &widget)
{
    return widget.palette().color(QPalette::PlaceholderText);
}

} // namespace Keldora::UI
