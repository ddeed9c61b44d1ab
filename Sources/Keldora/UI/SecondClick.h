#pragma once

class QAbstractButton;

namespace Keldora::UI {

// A click on `button` that closes its window (a question's answer, a sheet's save) leaves the second
// click of a double click to land on whatever lies beneath: after a click on it, the next press
// within the desktop's double-click interval, with its release, reaches nothing.
void swallowSecondClickAfter(QAbstractButton *button);

} // namespace Keldora::UI
