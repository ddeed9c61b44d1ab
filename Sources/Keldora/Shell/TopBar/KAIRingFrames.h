#pragma once

#include <QColor>
#include <QImage>
#include <QSizeF>

#include <vector>

class QPainter;
class QRectF;

namespace Keldora {

// The assistant button's capsule with its turning ring, drawn once for each step of the turn and then
// only copied: the ring's conical gradient costs a computation per pixel, which every frame would
// pay again and again.
class KAIRingFrames {
public:
    // One step for every frame of the 4 s turn at the button's 20 frames a second.
    static constexpr int steps = 80;

    // Paints the capsule with its ring at `angle` (degrees, as `KAIButtonFace::sweepAngle` gives it)
    // into `face`, from the frame of the nearest step.
    void paint(QPainter &painter, const QRectF &face, double angle, const QColor &background);

    // The step a ring at `angle` is drawn from.
    static int step(double angle);

private:
    const QImage &frame(int step, const QSizeF &size, qreal pixelRatio, const QColor &background);

    std::vector<QImage> m_frames;
    QSizeF m_size;
    qreal m_pixelRatio = 0;
    QColor m_background;
};

} // namespace Keldora
