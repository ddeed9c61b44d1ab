#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QVariant>

#include <optional>

class QLayout;
class QWidget;

namespace Keldora::UI {

// Names the record a widget shows, so that a focus held in it follows the record when the part around
// it is built anew (the rows of `RowsById` are named so).
void setRecordIdentity(QWidget &widget, qint64 id);

// Where the focus is under `part`, by what holds it: from the part down to the focused control, each
// widget by its kind, its object and accessible names and the record it shows, and its place among the
// widgets of its parent alike in all of these.
struct FocusPlace {
    struct Step {
        QByteArray kind;
        QString name;
        QString accessibleName;
        QVariant record;
        qsizetype among = 0;
    };
    QList<Step> steps;
};
// None where the focus is elsewhere.
std::optional<FocusPlace> focusPlace(const QWidget &part);
// Gives the focus to the control of `fresh` that stands where `place` says, found by the same steps,
// else to `fresh` itself, so that it does not move on to whatever follows the part `fresh` replaces;
// nothing for none.
void focusAt(QWidget &fresh, const std::optional<FocusPlace> &place);

// Puts `fresh` in the place of `part` in `layout` (alignment and stretch included) and lets `part`
// go: hidden and out of its parent at once, deleted once the event that led here has been handled
// (a click on a control inside it may still be under way). A focus inside `part` goes to the same
// control of `fresh` (see `focusPlace`).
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
