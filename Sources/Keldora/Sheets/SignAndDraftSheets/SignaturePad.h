#pragma once

#include <QList>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <optional>

class QPainter;

namespace Keldora {

// The surface a signature is drawn on with the pointer: 180 high, white, with a rounded border.
// Each drag adds one stroke of the points the pointer passed, exactly as reported (a click adds a
// stroke of one point, which draws nothing).
class SignaturePad : public QWidget {
    Q_OBJECT

public:
    using Stroke = QList<QPointF>;
    using Strokes = QList<Stroke>;

    static constexpr int height = 180;

    explicit SignaturePad(QWidget *parent = nullptr);

    const Strokes &strokes() const { return m_strokes; }
    void setStrokes(Strokes strokes);

    // Whether the strokes draw something: a stroke that moves between two points at least.
    static bool drawsLine(const Strokes &strokes);
    // The strokes on white, `size` points at two pixels per point, as a PNG data address
    // ("data:image/png;base64,..."); none when the image cannot be made. Outside points are cut off.
    static std::optional<QString> dataURL(const Strokes &strokes, QSizeF size);
    // Draws strokes of two points or more in black, 2.4 wide, with round ends and joins.
    static void draw(QPainter &painter, const Strokes &strokes);

Q_SIGNALS:
    void strokesChanged();

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;

private:
    Strokes m_strokes;
    Stroke m_current;
    bool m_drawing = false;
};

} // namespace Keldora
