#include "BrandButton.h"

#include "UI/Color.h"

#include <QPainter>
#include <QPainterPath>

namespace Keldora {

BrandButton::BrandButton(QWidget *parent)
    : QAbstractButton(parent)
{
    setToolTip(QStringLiteral("Zur Startseite"));
    setAccessibleName(QStringLiteral("Keldora"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(36);
}

void BrandButton::setProgress(qreal progress)
{
    m_progress = progress;
    update();
}

void BrandButton::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(rect());
    const QColor brand = UI::Color::keldora(palette());
    const qreal middle = height() / 2.0;

    // The wordmark.
    painter.setOpacity(m_progress);
    QFont letters = font();
    letters.setPixelSize(21);
    letters.setWeight(QFont::Bold);
    painter.setFont(letters);
    painter.setPen(brand);
    painter.drawText(QRectF(0, middle - 12, width(), 24), Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Keldora"));

    // The mark: the initial on a rounded square.
    painter.setOpacity(1 - m_progress);
    const QRectF mark(width() / 2.0 - 15, middle - 15, 30, 30);
    QPainterPath square;
    square.addRoundedRect(mark, 8, 8);
    painter.fillPath(square, brand);
    letters.setPixelSize(18);
    painter.setFont(letters);
    painter.setPen(UI::Color::textOn(brand));
    painter.drawText(mark, Qt::AlignCenter, QStringLiteral("K"));
}

} // namespace Keldora
