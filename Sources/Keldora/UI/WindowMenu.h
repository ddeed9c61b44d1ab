#pragma once

#include <functional>

class QAction;
class QMenu;
class QObject;
class QWidget;

namespace Keldora::UI {

// A menu that `opener` shows at a point (a row's context menu, a cell's choices), made over its window:
// a reload may replace `opener` while the menu is open, and the menu stays. Shown with `QMenu::popup`,
// it waits in no event loop of its own, and it deletes itself once it hides. Its entries are connected
// with `opener` (or a model) as receiver, so an entry chosen after that receiver went does nothing.
QMenu *windowMenu(QWidget &opener);

// Runs `run` when `entry` is chosen, from the event loop once its menu has handled the choice: for
// the entries of a button's own menu (`QToolButton::setMenu`) in content that a reload builds anew,
// whose code asks a question. A reload while the question waits deletes the button with its menu, and
// Qt's menu still writes to itself after the entry's code has returned. Nothing runs when `receiver`
// went meanwhile.
void runChosenLater(QAction &entry, const QObject *receiver, std::function<void()> run);

} // namespace Keldora::UI
