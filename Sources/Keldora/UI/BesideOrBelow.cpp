#include "UI/BesideOrBelow.h"

#include <algorithm>

namespace Keldora::UI {

BesideOrBelow::BesideOrBelow(Holds holds)
    : QBoxLayout(QBoxLayout::LeftToRight)
    , m_holds(holds)
{
}

int BesideOrBelow::besideWidth() const
{
    int width = 0;
    int shown = 0;
    for (int index = 0; index < count(); ++index) {
        const QLayoutItem *item = itemAt(index);
        if (item->isEmpty())
            continue;
        width += (m_holds == Holds::whole ? item->sizeHint() : item->minimumSize()).width();
        ++shown;
    }
    const QMargins margins = contentsMargins();
    return width + std::max(shown - 1, 0) * spacing() + margins.left() + margins.right();
}

QSize BesideOrBelow::minimumSize() const
{
    QSize least = QBoxLayout::minimumSize();
    if (direction() == QBoxLayout::LeftToRight) {
        int widest = 0;
        for (int index = 0; index < count(); ++index) {
            if (!itemAt(index)->isEmpty())
                widest = std::max(widest, itemAt(index)->minimumSize().width());
        }
        const QMargins margins = contentsMargins();
        least.setWidth(std::min(least.width(), widest + margins.left() + margins.right()));
    }
    return least;
}

void BesideOrBelow::setGeometry(const QRect &rect)
{
    const Direction fits = rect.width() >= besideWidth() ? QBoxLayout::LeftToRight : QBoxLayout::TopToBottom;
    // Turning invalidates the layout, whose parent then asks for the height of the new arrangement.
    if (fits != direction())
        setDirection(fits);
    QBoxLayout::setGeometry(rect);
}

} // namespace Keldora::UI
