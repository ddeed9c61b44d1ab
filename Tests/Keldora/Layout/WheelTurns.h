#pragma once

// The wheel turned over a form as a person scrolls a long form with the mouse over its fields.
#include <QString>

#include <gtest/gtest.h>

class QWidget;

namespace KeldoraTest {

// Turns the wheel one notch over `control`, down unless `up`.
void turnTheWheelOver(QWidget &control, bool up = false);

// Turns the wheel over every part shown under `root` (but the scroll areas' own viewports and scroll
// bars and the views that scroll themselves, which are there to scroll): each control right after a value
// was chosen in it with the mouse (`chooseWithTheMouse`, which leaves the focus on it), every other part
// without the focus. Whatever a turn changes in a part or in those around it within `root` (any property
// a widget announces a change of: a picker's choice, a slider's value, a tab bar's tab, a field's date, …)
// is a fault, and so is a form that did not scroll on though it could, a window behind the form's own that
// scrolled, and a part that the wheel would give the focus. Fails naming `form` and each such part. The
// controls among the parts are found by what the wheel does to them: a part that a turn handed to it past
// the wheel rule steps (turned back at once, its signals held) counts in `checked`.
testing::AssertionResult wheelChangesNothing(QWidget &root, const QString &form, int &checked);

} // namespace KeldoraTest
