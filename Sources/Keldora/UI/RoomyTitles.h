#pragma once

#include <QList>

class QToolButton;
class QWidget;

namespace Keldora::UI {

// Shows the titles of a bar's buttons while the bar has room for them, and only their symbols (each
// keeps its title as its tool tip) when it is narrower: the bar asks for no width of its own, so a
// narrow window is never made wider by it.
void showTitlesWhileRoomy(QWidget &bar, const QList<QToolButton *> &buttons);

} // namespace Keldora::UI
