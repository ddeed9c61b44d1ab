#pragma once

// A value chosen as a person chooses it with the mouse, which leaves the focus on the control: a click
// on it, and on a picker a choice in the list the click opened (by its keys, as a click in that list
// right after the one that opened it counts for nothing). For the programs that link the view kit.
class QWidget;

namespace KeldoraTest {

// Clicks `control` at its middle; on a picker then chooses in its list the entry after the one chosen
// (the same where it is the last), and closes what else the click opened.
void chooseWithTheMouse(QWidget &control);

} // namespace KeldoraTest
