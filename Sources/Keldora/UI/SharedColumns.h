#pragma once

#include <QList>

#include <optional>

class QTableView;

namespace Keldora::UI {

// Lays out the columns `shared` of `table` by what they hold, whenever the table's width, its rows or
// its other columns change, never as it scrolls: each gets the width that its header and its widest
// cell ask for, and the room left over goes to them in proportion to those widths. Where the room is
// short, the widest give way first: a column that asks for no more than an even share keeps its width,
// and the others share what is left evenly. The other columns keep the widths they were given.
// With a `stretch` column among them (a list's titles), the others keep what they ask for and it takes
// all the room left, spare or short, as long as that holds its own width up to half the room; where it
// does not, it keeps that much and the others share the rest as above. Where the room is short, each
// column first keeps the narrowest width that shows its header and its cells whole, their texts wrapped
// onto the lines of their rows, and the titles give way down to a quarter of the room for that.
void shareColumnsByContent(QTableView &table, QList<int> shared, std::optional<int> stretch = std::nullopt);

// The widths `asked` for (in pixels) dealt out over `room` as above, `stretch` the index of the
// stretching column in `asked`, `least` (one for each, or none) the narrowest whole width of each;
// exposed for its tests.
QList<int> sharedWidths(const QList<int> &asked, int room, std::optional<qsizetype> stretch = std::nullopt,
                        const QList<int> &least = {});

} // namespace Keldora::UI
