#include "PageSkeleton.h"

#include <QPainter>

namespace Keldora::UI {

PageSkeleton::PageSkeleton(QWidget *parent)
    : QWidget(parent)
{
    setAccessibleName(QStringLiteral("Wird geladen"));
}

void PageSkeleton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    QColor bar = palette().color(QPalette::Mid);
    bar.setAlphaF(0.35);
    painter.setBrush(bar);
    const int left = 24;
    const int width = qMax(0, this->width() - 2 * left);
    // A title, then paragraphs of ever shorter lines.
    painter.drawRoundedRect(QRectF(left, 24, width * 0.4, 22), 6, 6);
    for (int line = 0; line < 6; ++line)
        painter.drawRoundedRect(QRectF(left, 68 + line * 26, width * (0.95 - 0.1 * (line % 3)), 14), 5, 5);
}

} // namespace Keldora::UI
