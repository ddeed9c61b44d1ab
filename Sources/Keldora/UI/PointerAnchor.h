#pragma once

#include <QObject>
#include <QPoint>
#include <QPointer>

class QAbstractScrollArea;
class QWidget;

namespace Keldora::UI {

// What keeps the control under the resting pointer of a scroll area where it is on the screen while
// what lies around it changes: a row that came or went above it, a banner or a notice that came above
// the area. While the pointer rests over the area's viewport, the anchor is what lies under it; once
// that moved, the area scrolls by as much, and where it cannot scroll that far it takes room until the
// pointer leaves the area. Only the pointer's own moves and the person's scrolling choose what is kept;
// a widget that comes or goes under the pointer does not.
//
// Every scroll area of the program has one (a page's `ScrollAnchor`, an item view's `RowAnchor`),
// given as it first shows: `anchorEveryScrollArea`, installed as the application object is made. An
// area whose vertical bar never shows, and the lists of popups, scroll no rows and have none.
class PointerAnchor : public QObject {
    Q_OBJECT

public:
    explicit PointerAnchor(QAbstractScrollArea &area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

    // What lies under the pointer now is the anchor, at `pointer` of the screen; none where nothing does.
    virtual void takeAnchor(QPoint pointer) = 0;
    // How far the anchor moved on the screen since it was taken; 0 without one.
    virtual int anchorMoved() = 0;
    // Scrolls the area so far down (negative: up) that the anchor stands where it stood, with room
    // where the area cannot scroll so far.
    virtual void scrollBy(int pixels) = 0;
    // The pointer left: the anchor and the room taken go.
    virtual void letGo() = 0;
    // Whether a move of `widget` may move the anchor.
    virtual bool carriesAnchor(const QWidget &widget) const = 0;

    // Where `widget`'s point `at` lies, measured so that only what this area should undo counts: within
    // the window for an outermost area, within the area's viewport for one inside another anchored area,
    // which carries it as a whole.
    int topOf(const QWidget &widget, QPoint at = {}) const;
    // Once the layouts the change asks for are done, the anchor is held where it was.
    void holdLater();
    QAbstractScrollArea &area() const { return m_area; }
    // While the anchor scrolls the area, its scrolling is not the person's.
    bool holding() const { return m_holding; }

private:
    void takeAtPointer();
    void hold();
    void followPointer();
    void release();

    QAbstractScrollArea &m_area;
    QPoint m_pointer;
    bool m_watching = false;
    bool m_holding = false;
    bool m_holdPosted = false;
};

// Gives every scroll area of the application its anchor as it first shows.
void anchorEveryScrollArea();

} // namespace Keldora::UI
