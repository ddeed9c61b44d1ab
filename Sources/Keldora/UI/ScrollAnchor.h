#pragma once

#include "UI/PointerAnchor.h"

#include <QList>
#include <QMargins>
#include <QMetaObject>
#include <QPointer>
#include <QString>

class QLayout;
class QScrollArea;
class QWidget;

namespace Keldora::UI {

// The anchor of a page in a scroll area: the widget of the content under the resting pointer (a scroll
// area inside the content counts as one widget, which keeps its own rows). Where the area cannot scroll
// as far as the anchor moved, the content's layout takes room below (or above) until the pointer
// leaves. Its vertical scroll bar always shows, so that the room never narrows the page.
class ScrollAnchor final : public PointerAnchor {
    Q_OBJECT

public:
    // An anchor for `area`, owned by it; one at most.
    static void keepUnderThePointer(QScrollArea &area);

private:
    explicit ScrollAnchor(QScrollArea &area);
    QWidget *content() const;
    void takeAnchor(QPoint pointer) override;
    int anchorMoved() override;
    void scrollBy(int pixels) override;
    void letGo() override;
    bool carriesAnchor(const QWidget &widget) const override;
    void setRoom(int above, int below);

    // The deepest of the held widgets still shown, or the part built anew with the same place anchor.
    QWidget *anchorNow(int *top) const;

    // The widget under the pointer and each that holds it up to the content, innermost first, with
    // where each lay and the place anchor it bears: a row built anew is found again by its anchor.
    struct Held {
        QPointer<QWidget> widget;
        int top = 0;
        QString key;
    };
    QScrollArea &m_page;
    QList<Held> m_held;
    QList<QMetaObject::Connection> m_heldGoing;
    // The room the content took above and below it, and the margins of its layout without it.
    int m_roomAbove = 0;
    int m_roomBelow = 0;
    QPointer<QLayout> m_roomy;
    QMargins m_margins;
};

} // namespace Keldora::UI
