#include "UI/RowHover.h"

#include <QAbstractItemView>
#include <QCoreApplication>
#include <QEnterEvent>
#include <QHoverEvent>
#include <QMouseEvent>

namespace Keldora::UI {

void RowHover::followThePointer(QAbstractItemView &view)
{
    if (!view.findChild<RowHover *>(QString(), Qt::FindDirectChildrenOnly))
        new RowHover(view);
}

RowHover::RowHover(QAbstractItemView &view)
    : QObject(&view)
    , m_view(view)
{
    view.viewport()->installEventFilter(this);
    view.window()->installEventFilter(this);
}

void RowHover::hoverWhatLiesThere()
{
    QWidget *viewport = m_view.viewport();
    if (!viewport->testAttribute(Qt::WA_Hover))
        return;
    const QPoint at = m_pointer ? viewport->mapFromGlobal(*m_pointer) : QPoint(-1, -1);
    // The view follows a move onto the row at `at`, and a leave where it lies outside the viewport:
    // it repaints the row it showed hovered and the one it shows now.
    const bool over = m_pointer && viewport->rect().contains(at);
    QHoverEvent hover(over ? QEvent::HoverMove : QEvent::HoverLeave, at, m_pointer.value_or(QPoint(-1, -1)), at);
    QCoreApplication::sendEvent(viewport, &hover);
}

void RowHover::pointerLeft()
{
    if (!m_pointer)
        return;
    m_pointer.reset();
    hoverWhatLiesThere();
}

bool RowHover::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_view.viewport()) {
        // The pointer left the window; or the window is about to draw what changed, and with it the
        // rows whose hover changes now, in the same picture.
        if (event->type() == QEvent::Leave)
            pointerLeft();
        else if (event->type() == QEvent::UpdateRequest && m_view.isVisible())
            hoverWhatLiesThere();
        return false;
    }
    switch (event->type()) {
    case QEvent::Enter: m_pointer = static_cast<QEnterEvent *>(event)->globalPosition().toPoint(); break;
    case QEvent::HoverEnter:
    case QEvent::HoverMove:
    case QEvent::MouseMove: m_pointer = static_cast<QSinglePointEvent *>(event)->globalPosition().toPoint(); break;
    case QEvent::Leave:
    case QEvent::HoverLeave: m_pointer.reset(); break;
    // Before the view draws its rows, what lies under the pointer now, also where it is drawn outside
    // the window's pictures (grabbed).
    case QEvent::Paint: hoverWhatLiesThere(); break;
    default: break;
    }
    return false;
}

} // namespace Keldora::UI
