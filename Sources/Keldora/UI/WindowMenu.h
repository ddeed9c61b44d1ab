#pragma once

class QMenu;
class QWidget;

namespace Keldora::UI {

// A menu that `opener` shows at a point (a row's context menu, a cell's choices), made over its window:
// a reload may replace `opener` while the menu is open, and the menu stays. Shown with `QMenu::popup`,
// it waits in no event loop of its own, and it deletes itself once it hides. Its entries are connected
// with `opener` (or a model) as receiver, so an entry chosen after that receiver went does nothing.
QMenu *windowMenu(QWidget &opener);

} // namespace Keldora::UI
