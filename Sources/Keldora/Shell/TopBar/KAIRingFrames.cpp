#include "KAIRingFrames.h"

#include "Shell/TopBar/KAIButtonFace.h"

#include <QPainter>

#include <cmath>

namespace Keldora {

int KAIRingFrames::step(double angle)
{
    const int nearest = int(std::lround(angle * steps / 360.0));
    return ((nearest % steps) + steps) % steps;
}

void KAIRingFrames::paint(QPainter &painter, const QRectF &face, double angle, const QColor &background)
{
    const qreal pixelRatio = painter.device()->devicePixelRatioF();
    painter.drawImage(face.topLeft(), frame(step(angle), face.size(), pixelRatio, background));
}

const QImage &KAIRingFrames::frame(int step, const QSizeF &size, qreal pixelRatio, const QColor &background)
{
    if (size != m_size || pixelRatio != m_pixelRatio || background != m_background) {
        m_frames.assign(steps, QImage());
        m_size = size;
        m_pixelRatio = pixelRatio;
        m_background = background;
    }
    QImage &image = m_frames[size_t(step)];
    if (image.isNull()) {
        image = QImage((size * pixelRatio).toSize(), QImage::Format_ARGB32_Premultiplied);
        image.setDevicePixelRatio(pixelRatio);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        KAIButtonFace::paintRing(painter, QRectF(QPointF(0, 0), size), step * 360.0 / steps, background);
    }
    return image;
}

} // namespace Keldora
