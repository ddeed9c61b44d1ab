#pragma once

class QScrollArea;
class QWidget;

namespace Keldora::UI {

// The room of a search field's hits below it: `list` in a scroll area `rows` rows of `rowHeight`
// high, kept while there are none and scrolled where there are more, so that nothing below the field
// moves under the pointer as the hits come and go.
QScrollArea *hitRoom(QWidget &list, int rows, int rowHeight, QWidget *parent);

} // namespace Keldora::UI
