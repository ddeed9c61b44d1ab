#include "ScrollAnchor.h"

#include "UI/ViewPlace.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>

namespace Keldora::UI {

void ScrollAnchor::keepUnderThePointer(QScrollArea &area)
{
    if (!area.findChild<ScrollAnchor *>(QString(), Qt::FindDirectChildrenOnly))
        new ScrollAnchor(area);
}

ScrollAnchor::ScrollAnchor(QScrollArea &area)
    : PointerAnchor(area)
    , m_page(area)
{
    // The bar stays, so that the room never narrows the page as it comes and goes.
    area.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

QWidget *ScrollAnchor::content() const
{
    return m_page.widget();
}

void ScrollAnchor::takeAnchor(QPoint pointer)
{
    for (const QMetaObject::Connection &connection : std::as_const(m_heldGoing))
        disconnect(connection);
    m_heldGoing.clear();
    m_held.clear();
    QWidget *canvas = content();
    QWidget *under = canvas && canvas->isVisible() ? canvas->childAt(canvas->mapFromGlobal(pointer)) : nullptr;
    // A scroll area inside keeps its own rows under the pointer; this one keeps the area.
    for (QWidget *outer = under; outer && outer != canvas; outer = outer->parentWidget()) {
        if (qobject_cast<QAbstractScrollArea *>(outer))
            under = outer;
    }
    for (QWidget *holder = under; holder && holder != canvas; holder = holder->parentWidget()) {
        m_held.append({holder, topOf(*holder), placeAnchorKey(*holder)});
        // A row built anew goes without a move of its own.
        m_heldGoing.append(connect(holder, &QObject::destroyed, this, [this] { holdLater(); }));
    }
}

QWidget *ScrollAnchor::anchorNow(int *top) const
{
    QWidget *canvas = content();
    if (!canvas)
        return nullptr;
    for (const Held &held : m_held) {
        if (held.widget && held.widget->isVisible()) {
            *top = held.top;
            return held.widget;
        }
        if (held.key.isEmpty())
            continue;
        for (QWidget *part : canvas->findChildren<QWidget *>()) {
            if (part->isVisible() && placeAnchorKey(*part) == held.key) {
                *top = held.top;
                return part;
            }
        }
    }
    return nullptr;
}

int ScrollAnchor::anchorMoved()
{
    int top = 0;
    QWidget *anchor = anchorNow(&top);
    return anchor ? topOf(*anchor) - top : 0;
}

void ScrollAnchor::scrollBy(int pixels)
{
    QScrollBar *bar = m_page.verticalScrollBar();
    const int wanted = bar->value() + pixels;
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
                    + std::max(wanted - bar->maximum(), m_page.viewport()->height() - content()->sizeHint().height()));
        }
        bar->setValue(wanted);
    }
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
    QCoreApplication::sendEvent(&m_page, &request);
}

void ScrollAnchor::letGo()
{
    for (const QMetaObject::Connection &connection : std::as_const(m_heldGoing))
        disconnect(connection);
    m_heldGoing.clear();
    m_held.clear();
    if (m_roomAbove != 0 || m_roomBelow != 0)
        setRoom(0, 0);
}

bool ScrollAnchor::carriesAnchor(const QWidget &widget) const
{
    // The content moves as the area scrolls; what holds it, or lies within it up to the anchor, moves
    // the anchor with it.
    int top = 0;
    const QWidget *anchor = anchorNow(&top);
    return anchor && &widget != content() && (&widget == anchor || widget.isAncestorOf(anchor));
}

} // namespace Keldora::UI
