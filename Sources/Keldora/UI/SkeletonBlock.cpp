#include "SkeletonBlock.h"

#include "UI/Motion.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QVariantAnimation>

namespace Keldora::UI {

namespace {

constexpr qreal bandWidth = 0.6;
constexpr qreal travel = 1.6;

QColor primary(const QWidget &widget, qreal opacity)
{
    QColor color = widget.palette().color(QPalette::WindowText);
    color.setAlphaF(float(opacity));
    return color;
}

} // namespace

SkeletonBlock::SkeletonBlock(int height, qreal cornerRadius, QWidget *parent)
    : QWidget(parent)
    , m_cornerRadius(cornerRadius)
    , m_shimmer(new QVariantAnimation(this))
{
    setFixedHeight(height);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    m_shimmer->setStartValue(-1.0);
    m_shimmer->setEndValue(1.0);
    m_shimmer->setDuration(1600);
    m_shimmer->setLoopCount(-1);
    connect(m_shimmer, &QVariantAnimation::valueChanged, this, [this](const QVariant &phase) {
        m_phase = phase.toReal();
        update();
    });
}

bool SkeletonBlock::isShimmering() const
{
    return m_shimmer->state() == QAbstractAnimation::Running;
}

void SkeletonBlock::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (!Motion::reducesMotion())
        m_shimmer->start();
}

void SkeletonBlock::hideEvent(QHideEvent *event)
{
    m_shimmer->stop();
    m_phase = -1;
    QWidget::hideEvent(event);
}

void SkeletonBlock::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    QPainterPath shape;
    shape.addRoundedRect(rect(), m_cornerRadius, m_cornerRadius);
    painter.fillPath(shape, primary(*this, 0.06));
    if (!isShimmering())
        return;
    const qreal left = m_phase * width() * travel;
    QLinearGradient band(left, 0, left + bandWidth * width(), 0);
    band.setColorAt(0, Qt::transparent);
    band.setColorAt(0.5, primary(*this, 0.05));
    band.setColorAt(1, Qt::transparent);
    painter.setClipPath(shape);
    painter.fillRect(QRectF(left, 0, bandWidth * width(), height()), band);
}

} // namespace Keldora::UI
