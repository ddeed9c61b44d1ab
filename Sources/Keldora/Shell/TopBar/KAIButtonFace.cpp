#include "KAIButtonFace.h"

#include "Shell/TopBar/KAIRingFrames.h"

#include <QConicalGradient>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QStaticText>

#include <cmath>
#include <numbers>

namespace Keldora {

namespace {

constexpr qint64 referenceDateMsecs = 978'307'200'000; // 2001-01-01T00:00:00Z

const QString &title()
{
    static const QString text = QStringLiteral("Keldo AI");
    return text;
}

// Built once: the face is painted 20 times a second.
const QFont &titleFont()
{
    static const QFont font = [] {
        QFont built(QStringLiteral("Helvetica Neue"));
        built.setPixelSize(14);
        built.setWeight(QFont::Medium);
        built.setLetterSpacing(QFont::AbsoluteSpacing, -0.14);
        return built;
    }();
    return font;
}

// Laid out once, as the font is built once: shaping the title anew would cost each frame more than
// the rest of the face.
const QStaticText &titleText()
{
    static const QStaticText text = [] {
        QStaticText laidOut(title());
        laidOut.setTextFormat(Qt::PlainText);
        laidOut.prepare(QTransform(), titleFont());
        return laidOut;
    }();
    return text;
}

// The six colours of the ring; the last meets the first once swept around the circle.
QConicalGradient ring(const QPointF &centre, double angle)
{
    static const QColor colours[] = {QColor(0x91, 0x6B, 0x3A), QColor(0xE9, 0xD3, 0xA6), QColor(0xC9, 0xA6, 0x6B),
                                     QColor(0xF6, 0xEA, 0xD2), QColor(0xA8, 0x7E, 0x47), QColor(0x91, 0x6B, 0x3A)};
    // Qt sweeps counter-clockwise from 3 o'clock; the ring starts at `angle` clockwise and its colours
    // follow one another clockwise.
    QConicalGradient gradient(centre, -angle);
    for (int index = 0; index < 6; ++index)
        gradient.setColorAt(1 - index / 5.0, colours[index]);
    return gradient;
}

QPainterPath capsule(const QRectF &rect)
{
    QPainterPath path;
    const double radius = rect.height() / 2;
    path.addRoundedRect(rect, radius, radius);
    return path;
}

// The assistant's mark: a four-pointed spark filling `frame`.
QPainterPath keldoMark(const QRectF &frame)
{
    const QPointF c = frame.center();
    const double r = frame.width() / 2;
    const double waist = r * 0.22;
    QPainterPath path;
    path.moveTo(c.x(), c.y() - r);
    path.quadTo(c.x() + waist, c.y() - waist, c.x() + r, c.y());
    path.quadTo(c.x() + waist, c.y() + waist, c.x(), c.y() + r);
    path.quadTo(c.x() - waist, c.y() + waist, c.x() - r, c.y());
    path.quadTo(c.x() - waist, c.y() - waist, c.x(), c.y() - r);
    path.closeSubpath();
    return path;
}

} // namespace

double KAIButtonFace::frameTime(const QDateTime &instant)
{
    return double(instant.toMSecsSinceEpoch() - referenceDateMsecs) / 1000.0;
}

double KAIButtonFace::sweepAngle(double time)
{
    return 360.0 * std::fmod(time, 4.0) / 4.0;
}

double KAIButtonFace::pulse(double time)
{
    return (1.0 - std::cos(2.0 * std::numbers::pi * std::fmod(time, 3.2) / 3.2)) / 2.0;
}

double KAIButtonFace::capsuleWidth()
{
    static const double width =
        padding + markSide + spacing + QFontMetricsF(titleFont()).horizontalAdvance(title()) + padding;
    return width;
}

QPainterPath KAIButtonFace::capsuleShape(const QRectF &bounds)
{
    return capsule(faceArea(bounds));
}

QRectF KAIButtonFace::faceArea(const QRectF &bounds)
{
    const double width = capsuleWidth();
    return {bounds.center().x() - width / 2, bounds.center().y() - height / 2, width, height};
}

void KAIButtonFace::paintRing(QPainter &painter, const QRectF &face, double angle, const QColor &background)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    painter.setBrush(background);
    painter.drawPath(capsule(face));
    // The ring inside the capsule's edge.
    painter.setBrush(Qt::NoBrush);
    painter.setPen(QPen(QBrush(ring(face.center(), angle)), 1.5, Qt::SolidLine, Qt::FlatCap, Qt::MiterJoin));
    painter.drawPath(capsule(face.adjusted(0.75, 0.75, -0.75, -0.75)));
    painter.restore();
}

void KAIButtonFace::paint(QPainter &painter, const QRectF &bounds, const Colors &colors, KAIRingFrames *frames) const
{
    const QRectF face = faceArea(bounds);
    const double angle = sweepAngle(time);
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);

    // The glow: the ring's colours in widening, fading capsules, a soft edge 3 points out and beyond.
    if (glow > 0) {
        const QConicalGradient gradient = ring(face.center(), angle);
        constexpr int layers = 8;
        for (int layer = layers; layer >= 0; --layer) {
            const double spread = 3 + layer;
            painter.setOpacity(glow * (1.0 - double(layer) / (layers + 1)) / 3);
            painter.setBrush(gradient);
            painter.drawPath(capsule(face.adjusted(-spread, -spread, spread, spread)));
        }
        painter.setOpacity(1);
    }

    if (frames)
        frames->paint(painter, face, angle, colors.background);
    else
        paintRing(painter, face, angle, colors.background);

    const double p = pulse(time);
    const QRectF mark(face.left() + padding, face.center().y() - markSide / 2, markSide, markSide);
    painter.save();
    painter.translate(mark.center());
    painter.rotate(22.5 * p);
    painter.scale(1 + 0.12 * p, 1 + 0.12 * p);
    painter.translate(-mark.center());
    painter.setBrush(colors.mark);
    painter.drawPath(keldoMark(mark));
    painter.restore();

    painter.setFont(titleFont());
    painter.setPen(colors.text);
    const double textTop = face.center().y() - QFontMetricsF(titleFont()).height() / 2;
    painter.drawStaticText(QPointF(mark.right() + spacing, textTop), titleText());
    painter.restore();
}

} // namespace Keldora
