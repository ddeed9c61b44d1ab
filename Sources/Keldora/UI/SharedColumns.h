#pragma once

#include <QList>

class QTableView;

namespace Keldora::UI {

// Lays out the columns `shared` of `table` by what they hold, whenever the table's width, its rows or
// its other columns change, never as it scrolls: each gets the width that its header and its widest
// cell ask for, and the room left over goes to them in proportion to those widths. Where the room is
// short, the widest give way first: a column that asks for no more than an even share keeps its width,
// and the others share what is left evenly. The other columns keep the widths they were given.
void shareColumnsByContent(QTableView &table, QList<int> shared);

// The widths `asked` for (in pixels) dealt out over `room` as above; exposed for its tests.
QList<int> sharedWidths(const QList<int> &asked, int room);

} // namespace Keldora::UI
