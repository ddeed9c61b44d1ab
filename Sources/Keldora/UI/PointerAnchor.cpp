#include "UI/PointerAnchor.h"

#include "UI/RowAnchor.h"
#include "UI/RowHover.h"
#include "UI/ScrollAnchor.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QScrollArea>
#include <QScrollBar>

namespace Keldora::UI {

namespace {

constexpr char anchoredMark[] = "keldoraPointerAnchored";

bool anchored(const QWidget &widget)
{
    return widget.property(anchoredMark).toBool();
}

// Whether an anchored scroll area holds `area`, which it then carries as a whole.
bool insideAnchoredArea(const QAbstractScrollArea &area)
{
    for (const QWidget *outer = area.parentWidget(); outer && !outer->isWindow(); outer = outer->parentWidget()) {
        if (qobject_cast<const QAbstractScrollArea *>(outer) && anchored(*outer))
            return true;
    }
    return false;
}

} // namespace

PointerAnchor::PointerAnchor(QAbstractScrollArea &area)
    : QObject(&area)
    , m_area(area)
{
    area.setProperty(anchoredMark, true);
    area.viewport()->installEventFilter(this);
    connect(area.verticalScrollBar(), &QScrollBar::valueChanged, this, [this] {
        // Scrolled by the person, or by the program to show a row: what lies under the pointer now is
        // kept. A scroll that a change brings before it is held is the change's own.
        if (m_watching && !m_holding && !m_holdPosted)
            takeAtPointer();
    });
}

int PointerAnchor::topOf(const QWidget &widget, QPoint at) const
{
    const QWidget *frame = insideAnchoredArea(m_area) ? m_area.viewport() : m_area.window();
    return widget.mapTo(frame, at).y();
}

void PointerAnchor::takeAtPointer()
{
    takeAnchor(m_pointer);
}

void PointerAnchor::holdLater()
{
    if (!m_watching || m_holding || m_holdPosted)
        return;
    m_holdPosted = true;
    QMetaObject::invokeMethod(this, &PointerAnchor::hold, Qt::QueuedConnection);
}

void PointerAnchor::hold()
{
    m_holdPosted = false;
    if (!m_watching)
        return;
    // Every layout the change asks for first: then the anchor lies where the change put it.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    if (const int moved = anchorMoved(); moved != 0) {
        m_holding = true;
        scrollBy(moved);
        m_holding = false;
    }
    // What lies under the pointer now: the anchor itself, or what was built in its place.
    takeAtPointer();
}

void PointerAnchor::followPointer()
{
    // A menu opened meanwhile holds the pointer (the widgets below no longer count as under it).
    if (!m_watching || QApplication::activePopupWidget())
        return;
    if (m_area.viewport()->underMouse())
        takeAtPointer();
    else
        release();
}

void PointerAnchor::release()
{
    if (m_watching)
        qApp->removeEventFilter(this);
    m_watching = false;
    letGo();
}

bool PointerAnchor::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Enter:
        if (watched == m_area.viewport() && !m_watching) {
            // While the pointer is in the area, every move of the pointer and of a widget is seen.
            qApp->installEventFilter(this);
            m_watching = true;
            m_pointer = static_cast<QEnterEvent *>(event)->globalPosition().toPoint();
            // Once the widgets below have been entered too, and so know they lie under the pointer.
            QMetaObject::invokeMethod(this, &PointerAnchor::takeAtPointer, Qt::QueuedConnection);
        }
        break;
    case QEvent::Leave:
        // The pointer left the window. A leave of the area alone comes also where a widget under the
        // pointer came or went; the pointer's next move tells. A menu that opens takes the pointer
        // from the window, while what it belongs to stays where it rests: once the menu shows, it
        // tells.
        if (m_watching && watched == m_area.window()) {
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (m_watching && !QApplication::activePopupWidget())
                        release();
                },
                Qt::QueuedConnection);
        }
        break;
    case QEvent::MouseMove:
        // The pointer's own moves reach its window first, before the widgets know where it went; a
        // widget's are the same move again. Over an open menu, the row the menu belongs to stays the
        // anchor.
        if (m_watching && !qobject_cast<QWidget *>(watched) && !QApplication::activePopupWidget()) {
            m_pointer = static_cast<QMouseEvent *>(event)->globalPosition().toPoint();
            QMetaObject::invokeMethod(this, &PointerAnchor::followPointer, Qt::QueuedConnection);
        }
        break;
    case QEvent::Move:
        if (auto *widget = qobject_cast<QWidget *>(watched); widget && m_watching && carriesAnchor(*widget))
            holdLater();
        break;
    default: break;
    }
    return QObject::eventFilter(watched, event);
}

namespace {

// The anchor a scroll area takes: a page's, or an item view's by its rows.
void anchor(QAbstractScrollArea &area)
{
    if (anchored(area) || area.verticalScrollBarPolicy() == Qt::ScrollBarAlwaysOff
        || area.window()->windowType() == Qt::Popup)
        return;
    if (auto *view = qobject_cast<QAbstractItemView *>(&area))
        RowAnchor::keepUnderThePointer(*view);
    else if (auto *page = qobject_cast<QScrollArea *>(&area))
        ScrollAnchor::keepUnderThePointer(*page);
}

class EveryScrollArea : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Show) {
            if (auto *area = qobject_cast<QAbstractScrollArea *>(watched))
                anchor(*area);
            if (auto *view = qobject_cast<QAbstractItemView *>(watched))
                RowHover::followThePointer(*view);
        }
        return false;
    }
};

} // namespace

void anchorEveryScrollArea()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->installEventFilter(new EveryScrollArea(app));
}

} // namespace Keldora::UI

// Every program with the view kit, the tests' included, keeps the rule from the moment its application
// object is made.
namespace {

void anchorTheScrollAreas()
{
    Keldora::UI::anchorEveryScrollArea();
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(anchorTheScrollAreas)
