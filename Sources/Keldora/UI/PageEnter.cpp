#include "PageEnter.h"

#include "UI/Motion.h"

#include <QGraphicsEffect>
#include <QPainter>
#include <QTimer>
#include <QVariantAnimation>
#include <QWidget>

#include <algorithm>

namespace Keldora::UI {

namespace {

constexpr auto enteredProperty = "keldoraEntered";
constexpr qreal rise = 8;

// Draws its widget faded and lowered by the part of the entrance still to come.
class EnterEffect : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

    void setProgress(qreal progress)
    {
        m_progress = progress;
        update();
    }

protected:
    QRectF boundingRectFor(const QRectF &rect) const override { return rect.adjusted(0, 0, 0, rise); }

    void draw(QPainter *painter) override
    {
        // Before the entrance begins nothing of the content shows, and it is not drawn either.
        if (m_progress <= 0)
            return;
        QPoint offset;
        const QPixmap pixmap = sourcePixmap(Qt::LogicalCoordinates, &offset);
        painter->save();
        painter->setOpacity(m_progress);
        painter->drawPixmap(offset + QPointF(0, rise * (1 - m_progress)), pixmap);
        painter->restore();
    }

private:
    qreal m_progress = 0;
};

} // namespace

void pageEnter(QWidget *content, int position)
{
    if (content->property(enteredProperty).toBool())
        return;
    content->setProperty(enteredProperty, true);
    if (Motion::reducesMotion())
        return;
    auto *effect = new EnterEffect(content);
    content->setGraphicsEffect(effect);
    auto *animation = new QVariantAnimation(content);
    animation->setStartValue(0.0);
    animation->setEndValue(1.0);
    animation->setEasingCurve(Motion::pageEnter().curve);
    animation->setDuration(int(Motion::pageEnter().duration.count()));
    QObject::connect(animation, &QVariantAnimation::valueChanged, effect,
                     [effect](const QVariant &value) { effect->setProgress(value.toReal()); });
    // The finished content is drawn without the effect.
    QObject::connect(animation, &QVariantAnimation::finished, content,
                     [content] { content->setGraphicsEffect(nullptr); });
    const int delay = std::min(position, 7) * 30;
    if (delay == 0)
        animation->start(QAbstractAnimation::DeleteWhenStopped);
    else
        QTimer::singleShot(delay, animation, [animation] { animation->start(QAbstractAnimation::DeleteWhenStopped); });
}

} // namespace Keldora::UI
