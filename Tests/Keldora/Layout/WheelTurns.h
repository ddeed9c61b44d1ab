#pragma once

// The wheel turned over a form as a person scrolls a long form with the mouse over its fields.
#include <QString>

#include <gtest/gtest.h>

class QWidget;

namespace KeldoraTest {

// Turns the wheel one notch down over `control`.
void turnTheWheelOver(QWidget &control);

// Turns the wheel over every picker, spin box and date or time field shown under `root` that does not
// have the focus; fails naming `form` and each control whose value changed, whose form did not scroll
// on though it could, or that the wheel would give the focus. `checked` counts the controls.
testing::AssertionResult wheelChangesNothing(QWidget &root, const QString &form, int &checked);

} // namespace KeldoraTest
