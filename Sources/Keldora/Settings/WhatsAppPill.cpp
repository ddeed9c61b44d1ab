#include "WhatsAppPill.h"

#include "UI/Color.h"

#include <QPainter>

namespace Keldora {

WhatsAppPill::WhatsAppPill(const QString &text, const QColor &color, QWidget *parent)
    : QLabel(text, parent)
    , m_color(color)
{
    setTextFormat(Qt::PlainText);
    QFont small = font();
    small.setPointSizeF(small.pointSizeF() * 0.75);
    small.setWeight(QFont::Medium);
    setFont(small);
    setContentsMargins(6, 1, 6, 1);
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
    QPalette tinted = palette();
    tinted.setColor(QPalette::WindowText, color);
    setPalette(tinted);
}

void WhatsAppPill::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF capsule = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal radius = capsule.height() / 2;
    painter.setPen(QPen(UI::Color::withAlpha(m_color, 0.35), 1));
    painter.setBrush(UI::Color::withAlpha(m_color, 0.12));
    painter.drawRoundedRect(capsule, radius, radius);
    painter.end();
    QLabel::paintEvent(event);
}

} // namespace Keldora
