#pragma once

#include <QWidget>

class QPainter;

namespace Keldora::UI {

// A thin rounded bar: the track in the palette's mid tone, the first `fraction` (capped at 1) in `tint`.
void paintGauge(QPainter &painter, const QRectF &rect, qreal fraction, const QColor &tint, const QPalette &palette);

// How much of a whole is done, as such a bar in the brand colour, 6 points high: a measure, never
// mistaken for a field to type into, also while nothing is done.
class Gauge : public QWidget {
    Q_OBJECT

public:
    explicit Gauge(qreal fraction, QWidget *parent = nullptr);

    qreal fraction() const { return m_fraction; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    qreal m_fraction;
};

} // namespace Keldora::UI
