#pragma once

class QListWidget;

namespace Keldora::UI {

// The widgets `list` shows in its items (`QListWidget::setItemWidget`) take the texts that read on
// the selection while their item is selected, and the list's own again once it is not; so also a
// widget set later, and after the palette changed.
void itemWidgetsFollowSelection(QListWidget &list);

} // namespace Keldora::UI
