#pragma once

#include <QtGlobal>

#include <optional>

class QLayout;
class QWidget;

namespace Keldora::UI {

// Where the focus is under `part`: the place of its control among the part's controls that take the
// focus, in the order they were made; none where the focus is elsewhere.
std::optional<qsizetype> focusPlace(const QWidget &part);
// Gives the focus to the control of `fresh` made at `place`, else to `fresh` itself, so that it does
// not move on to whatever follows the part `fresh` replaces; nothing for none.
void focusAt(QWidget &fresh, std::optional<qsizetype> place);

// Puts `fresh` in the place of `part` in `layout` (alignment and stretch included) and lets `part`
// go: hidden and out of its parent at once, deleted once the event that led here has been handled
// (a click on a control inside it may still be under way). A focus inside `part` goes to the control
// of `fresh` made at the same place.
void replacePart(QLayout &layout, QWidget *part, QWidget *fresh);

// Shows a widget just put into a layout at once, as the layout itself would in a later turn of the
// event loop, unless it was hidden on purpose.
void showAsLaidOut(QWidget &widget);

// A part's place in a layout while there is none of it to show: an empty widget, hidden.
QWidget *noPart(QWidget *parent);

// The same as `replacePart`, for a part held by a pointer that then points at `fresh`.
template <class Part>
void swapPart(QLayout &layout, Part *&part, Part *fresh)
{
    replacePart(layout, part, fresh);
    part = fresh;
}

} // namespace Keldora::UI
