#pragma once

// The widgets that show a menu Qt makes itself on a right click, which the program's rules refuse: its
// entries run inside Qt's handling of the choice, some in an event loop of its own that a reload may
// pull the widget from under.
#include <QStringList>

class QWidget;

namespace KeldoraTest {

// Each shown widget under `root`, `root` too, whose right click shows a menu of Qt's: its actions as a
// menu (`Qt::ActionsContextMenu` with any action), or the default policy of a kind whose own menu is
// Qt's (a text field, a spin box, a selectable label, a scroll bar, a main window's bars) that the
// kit's field menu does not take; each named by its kind, its object name and its text.
QStringList qtOwnMenus(QWidget &root);

} // namespace KeldoraTest
