/*
 * Carries scroll positions from one widget tree to another. Scroll areas are paired by their order
 * in each tree, so both must hold matching areas in the same order; surplus ones are passed over.
 * A bar whose range is still too short gets a waiting child object that sets the value later.
 */
#include "ScrollPlaces.h"

#include <QAbstractScrollArea>
#include <QPointer>
#include <QScrollBar>

namespace Keldora::UI {

namespace {

QList<QAbstractScrollArea *> scrollAreasOf(QWidget &root)
{
    QList<QAbstractScrollArea *> areas;
    if (auto *itself = qobject_cast<QAbstractScrollArea *>(&root))
        areas.append(itself);
    areas.append(root.findChildren<QAbstractScrollArea *>());
    return areas;
}

// Puts `bar` at `value` now, or once its range reaches it; a move of the user's own cancels that.
void restoreScrollValue(QScrollBar *bar, int value)
{
    if (value <= 0)
        return;
    bar->setValue(value);
    // The bar clamps to its range: 500 asked of a maximum of 200 gives 200, so the rest waits for
    // the range to grow.
    if (bar->value() == value)
        return;
    auto *waiting = new QObject(bar);
    QObject::connect(bar, &QScrollBar::rangeChanged, waiting, [bar, value, waiting](int, int maximum) {
        if (maximum < value)
            return;
        bar->setValue(value);
        // Its end drops both connections, so the value is set once and later range changes leave
        // the bar alone.
        waiting->deleteLater();
    });
    QObject::connect(bar, &QScrollBar::actionTriggered, waiting, &QObject::deleteLater);
}

} // namespace

void keepScrollPlaces(QWidget &old, QWidget &fresh)
{
    const QList<QAbstractScrollArea *> before = scrollAreasOf(old);
    const QList<QAbstractScrollArea *> after = scrollAreasOf(fresh);
    for (qsizetype index = 0; index < std::min(before.size(), after.size()); ++index) {
        restoreScrollValue(after.at(index)->verticalScrollBar(), before.at(index)->verticalScrollBar()->value());
        restoreScrollValue(after.at(index)->horizontalScrollBar(), before.at(index)->horizontalScrollBar()->value());
    }
}

} // namespace Keldora::UI
