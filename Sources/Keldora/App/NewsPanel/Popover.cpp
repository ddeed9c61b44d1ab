#include "Popover.h"

#include <QPainter>
#include <QVBoxLayout>

namespace Keldora {

namespace {
constexpr qreal cornerRadius = 12;
}

Popover::Popover(QWidget &anchor, QSize size, QWidget *content)
    : QWidget(&anchor, Qt::Popup | Qt::FramelessWindowHint)
    , m_anchor(anchor)
    , m_content(content)
{
    setAttribute(Qt::WA_TranslucentBackground);
    // A click on the anchor while the panel shows only closes it; the anchor does not see it again.
    setAttribute(Qt::WA_NoMouseReplay);
    setFixedSize(size);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(1, 1, 1, 1);
    layout->addWidget(content);
    content->setParent(this);
}

void Popover::open()
{
    const QRect anchor(m_anchor.mapToGlobal(QPoint(0, 0)), m_anchor.size());
    const QWidget *window = m_anchor.window();
    const QRect bounds(window->mapToGlobal(QPoint(0, 0)), window->size());
    move(placement(anchor, size(), bounds));
    show();
    raise();
    activateWindow();
}

QPoint Popover::placement(const QRect &anchor, const QSize &size, const QRect &bounds)
{
    int x = anchor.left() + anchor.width() / 2 - size.width() / 2;
    int y = anchor.top() - gap - size.height();
    x = std::min(x, bounds.right() - margin - size.width() + 1);
    x = std::max(x, bounds.left() + margin);
    y = std::max(y, bounds.top() + margin);
    return {x, y};
}

void Popover::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(palette().color(QPalette::Mid), 1));
    painter.setBrush(palette().color(QPalette::Window));
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5), cornerRadius, cornerRadius);
}

void Popover::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    Q_EMIT closed();
}

} // namespace Keldora
