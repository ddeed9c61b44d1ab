#include "ScrollAnchor.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace Keldora::UI {

void ScrollAnchor::keepUnderThePointer(QScrollArea &area)
{
    new ScrollAnchor(area);
}

ScrollAnchor::ScrollAnchor(QScrollArea &area)
    : QObject(&area)
    , m_area(area)
{
    // The bar stays, so that the room below never narrows the content as it comes and goes.
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    area.viewport()->installEventFilter(this);
    connect(area.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        if (!m_holding)
            takeAnchor(); // scrolled by the person: what lies under the pointer now is kept
    });
}

QWidget *ScrollAnchor::content() const
{
    return m_area.widget();
}

int ScrollAnchor::topOf(const QWidget &widget) const
{
    return widget.mapTo(m_area.viewport(), QPoint()).y();
}

void ScrollAnchor::takeAnchor()
{
    QWidget *under = content() && content()->underMouse() ? content() : nullptr;
    for (bool deeper = under != nullptr; deeper;) {
        deeper = false;
        for (QWidget *child : under->findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (child->isVisible() && child->underMouse()) {
                under = child;
                deeper = true;
                break;
            }
        }
    }
    m_anchor = under == content() ? nullptr : under;
    if (m_anchor)
        m_anchorTop = topOf(*m_anchor);
}

void ScrollAnchor::holdAnchor()
{
    m_holdPosted = false;
    // Every layout the change asks for first: then the anchor lies where the change put it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (!m_anchor || !content())
        return;
    const int moved = topOf(*m_anchor) - m_anchorTop;
    if (moved == 0)
        return;
    m_holding = true;
    QScrollBar *bar = m_area.verticalScrollBar();
    const int wanted = bar->value() + moved;
    if (wanted < 0) {
        // Content above that went, more than the area can scroll back: room above the rest for what
        // the scrolling leaves.
        setRoom(m_roomAbove - wanted, m_roomBelow);
        bar->setValue(0);
    } else {
        // Content above that came: the area scrolls by as much, and a content too short to scroll that
        // far takes room below it (one that filled less than the area first grows to its height, so the
        // room is measured anew until the area can scroll there).
        for (int tries = 0; tries < 3 && wanted > bar->maximum(); ++tries) {
            setRoom(
                m_roomAbove,
                m_roomBelow
                    + std::max(wanted - bar->maximum(), m_area.viewport()->height() - content()->sizeHint().height()));
        }
        bar->setValue(wanted);
    }
    m_holding = false;
}

void ScrollAnchor::setRoom(int above, int below)
{
    QLayout *roomy = content() ? content()->layout() : nullptr;
    if (m_roomy != roomy) {
        if (m_roomy)
            m_roomy->setContentsMargins(m_margins);
        m_roomy = roomy;
        m_margins = roomy ? roomy->contentsMargins() : QMargins();
    }
    m_roomAbove = above;
    m_roomBelow = below;
    if (roomy)
        roomy->setContentsMargins(m_margins + QMargins(0, above, 0, below));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    // The area sizes its content and its range anew.
    QEvent request(QEvent::LayoutRequest);
    QCoreApplication::sendEvent(&m_area, &request);
}

void ScrollAnchor::followPointer()
{
    if (!m_watching)
        return;
    if (m_area.viewport()->underMouse())
        takeAnchor();
    else
        release();
}

void ScrollAnchor::release()
{
    if (m_watching)
        qApp->removeEventFilter(this);
    m_watching = false;
    m_anchor = nullptr;
    if (m_roomAbove != 0 || m_roomBelow != 0)
        setRoom(0, 0);
}

bool ScrollAnchor::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        if (watched == m_area.viewport() && !m_watching) {
            // While the pointer is in the area, every move of the pointer and of a widget is seen.
            qApp->installEventFilter(this);
            m_watching = true;
            // Once the widgets below have been entered too, and so know they lie under the pointer.
            QMetaObject::invokeMethod(this, &ScrollAnchor::takeAnchor, Qt::QueuedConnection);
        }
        break;
    case QEvent::Leave:
        // The pointer left the window. A leave of the area alone comes also where a widget under the
        // pointer came or went; the pointer's next move tells.
        if (m_watching && watched == m_area.window())
            release();
        break;
    case QEvent::MouseMove:
        // The pointer's own moves reach its window first, before the widgets know where it went; a
        // widget's are the same move again.
        if (m_watching && !qobject_cast<QWidget *>(watched))
            QMetaObject::invokeMethod(this, &ScrollAnchor::followPointer, Qt::QueuedConnection);
        break;
    case QEvent::Move:
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && m_anchor && !m_holding && !m_holdPosted
            && widget != content() && (widget == m_anchor || widget->isAncestorOf(m_anchor))) {
            // Once the layouts that moved it are done.
            m_holdPosted = true;
            QMetaObject::invokeMethod(this, &ScrollAnchor::holdAnchor, Qt::QueuedConnection);
        }
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

} // namespace Keldora::UI
