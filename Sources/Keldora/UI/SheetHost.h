#pragma once

#include <functional>

class QDialog;
class QWidget;

namespace Keldora::UI {

// Sheets, editors, prompts and wizards belong to a window, never to the widget that opened them:
// a screen's content is rebuilt on every reload, and a sheet owned by it would close with it.

// Makes `host` the owner of every sheet opened from a widget inside it (the signed-in main view,
// which ends with the session; a window owns its sheets anyway).
void setSheetHost(QWidget &host);
// The owner of a sheet opened from `widget`: the nearest host above it, else its window.
QWidget *sheetHost(QWidget *widget);
// What heads every sheet that `presentSheet` opens from now on: the application puts the notice of the
// connection there, which a window-modal sheet would otherwise hide. The sheet's layout is then a
// column, whose first place is the heading's: a sheet laid out otherwise has its layout moved into a
// row of a column made for it.
void setSheetHeading(std::function<void(QDialog &sheet)> heading);
// Marks `headline` as its sheet's headline: the row at the sheet's top that may give way to its heading
// while that has something to tell, so that the heading needs no room of its own. None where nothing is
// marked in `sheet`.
void setSheetHeadline(QWidget &headline);
QWidget *sheetHeadline(const QWidget &sheet);
// Hands `sheet` from the widget it was made over to that widget's host and opens it window-modally;
// it is deleted once closed.
QDialog *presentSheet(QDialog *sheet);
// What a dialog that waits for its answer (a colour, a file, a link) is made over for `opener`: its
// window, which outlasts the reloads that may replace `opener` while the dialog is open. None for none.
QWidget *dialogParent(QWidget *opener);
// Makes `window` the one a prompt or an alert is made over when no window of the program is active
// (one that a desktop call or a late reply raises); the application registers its main window at start.
void setMainWindow(QWidget &window);
// What a prompt or an alert is made over: the active window (for a menu, the window it was opened
// from), else the main window, else none.
QWidget *promptParent();

} // namespace Keldora::UI
