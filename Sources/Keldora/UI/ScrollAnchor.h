#pragma once

#include <QMargins>
#include <QObject>
#include <QPointer>

class QLayout;
class QScrollArea;
class QWidget;

namespace Keldora::UI {

// Keeps what lies under the resting pointer in a scroll area where it is while the content above it
// grows or shrinks (a row that a create or another client added): the area scrolls by as much, and
// where it cannot scroll that far, its content takes room below (or above) until the pointer leaves
// the area. Its vertical scroll bar always shows, so that the room never narrows the content. Only the
// pointer's own moves and the person's scrolling choose what it keeps; a widget that comes or goes
// under the pointer does not.
class ScrollAnchor final : public QObject {
    Q_OBJECT

public:
    // An anchor for `area`, owned by it.
    static void keepUnderThePointer(QScrollArea &area);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit ScrollAnchor(QScrollArea &area);
    QWidget *content() const;
    int topOf(const QWidget &widget) const;
    // The deepest widget of the content under the pointer, and where it lies now.
    void takeAnchor();
    // Scrolls the content by as much as the anchor moved.
    void holdAnchor();
    void setRoom(int above, int below);
    // After a move of the pointer: what lies under it now is kept, or nothing once it left the area.
    void followPointer();
    void release();

    QScrollArea &m_area;
    QPointer<QWidget> m_anchor;
    int m_anchorTop = 0;
    bool m_watching = false;
    bool m_holding = false;
    bool m_holdPosted = false;
    // The room the content took above and below it, and the margins of its layout without it.
    int m_roomAbove = 0;
    int m_roomBelow = 0;
    QPointer<QLayout> m_roomy;
    QMargins m_margins;
};

} // namespace Keldora::UI
