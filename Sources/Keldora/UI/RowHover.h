#pragma once

#include <QObject>
#include <QPoint>

#include <optional>

class QAbstractItemView;

namespace Keldora::UI {

// An item view's hover look follows the pointer, not the row: each time the view is drawn, the row it
// draws as hovered is the one that lies under the pointer now, and none once the pointer left the view
// or its window. Qt's views keep the hovered row by its persistent index, which a row takes along as
// rows come and go above it under a resting pointer. Every item view has it, given as it first shows
// with its `PointerAnchor`; a view without hover events (`Qt::WA_Hover` on its viewport) shows no hover
// look and keeps none.
class RowHover final : public QObject {
    Q_OBJECT

public:
    // The hover of `view` held to the pointer, by an object owned by it; one at most.
    static void followThePointer(QAbstractItemView &view);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    explicit RowHover(QAbstractItemView &view);
    // Tells the view which row lies under the pointer now, as a move of the pointer would.
    void hoverWhatLiesThere();
    void pointerLeft();

    QAbstractItemView &m_view;
    // Where the pointer is on the screen while it is over the viewport.
    std::optional<QPoint> m_pointer;
};

} // namespace Keldora::UI
