#include "UI/Gauge.h"

#include "UI/Color.h"

#include <QPainter>

#include <algorithm>

namespace Keldora::UI {

namespace {

constexpr int gaugeHeight = 6;

} // namespace

void paintGauge(QPainter &painter, const QRectF &rect, qreal fraction, const QColor &tint, const QPalette &palette)
{
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(Qt::NoPen);
    const qreal radius = rect.height() / 2;
    painter.setBrush(Color::withAlpha(palette.color(QPalette::Mid), 0.35));
    painter.drawRoundedRect(rect, radius, radius);
    QRectF done = rect;
    done.setWidth(rect.width() * std::clamp(fraction, 0.0, 1.0));
    if (done.width() > 0) {
        painter.setBrush(tint);
        painter.drawRoundedRect(done, radius, radius);
    }
    painter.restore();
}

Gauge::Gauge(qreal fraction, QWidget *parent)
    : QWidget(parent)
    , m_fraction(fraction)
{
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(gaugeHeight);
}

QSize Gauge::sizeHint() const
{
    return {120, gaugeHeight};
}

void Gauge::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    paintGauge(painter, QRectF(rect()), m_fraction, Color::keldora(palette()), palette());
}

} // namespace Keldora::UI
