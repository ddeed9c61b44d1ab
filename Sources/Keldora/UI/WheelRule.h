#pragma once

class QWidget;

namespace Keldora::UI {

// The one wheel rule of the program, by what a widget does, not by its kind: a wheel over any part of a
// page goes to the scroll area around that part, focused or not, so that the page scrolls on over it and
// no value changes but by the user's click, drag or keys. So a picker, a spin box, a date or time field,
// a slider, a dial, a tab bar, and any control that a wheel would change, which Qt or the program adds,
// never steps its value by the wheel, also right after it was chosen with the mouse. What scrolls keeps
// the wheel: a scroll area's viewport and its scroll bars (a list or a text field inside a form scrolls
// itself), a view marked with `markScrollsItself`, and the popups (a picker's open list, a menu). A part
// with no scroll area around it in its own window (a prompt's form) takes the wheel nowhere: it never
// reaches the window behind. The wheel gives no widget the focus. Installed on the application as its
// application object is made (the view kit's start-up function), once for every form there is and will
// be, in the program and in every test program with the view kit.
void installWheelRule();

// Marks a view that scrolls its own content without being a scroll area (a web view): the wheel over
// it scrolls it, as over a scroll area's viewport.
void markScrollsItself(QWidget &view);
// Whether `widget` is such a view or a part of one.
bool scrollsItself(const QWidget &widget);

} // namespace Keldora::UI
