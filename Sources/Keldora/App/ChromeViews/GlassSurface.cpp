#include "GlassSurface.h"

#include <QPainter>
#include <QPalette>

#include <algorithm>

namespace Keldora {

void paintGlassSurface(QPainter &painter, const QRectF &rect, qreal radius, const QPalette &palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    QColor fill = palette.color(QPalette::Window);
    fill.setAlphaF(0.94f);
    painter.setBrush(fill);
    painter.setPen(QPen(palette.color(QPalette::Mid), 1));
    const QRectF inside = rect.adjusted(0.5, 0.5, -0.5, -0.5);
    const qreal corner = std::min(radius, inside.height() / 2);
    painter.drawRoundedRect(inside, corner, corner);
    painter.restore();
}

} // namespace Keldora
