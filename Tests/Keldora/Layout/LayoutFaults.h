#pragma once

// What a person sees at once in a badly laid out window, found from the widgets' geometry: a visible
// label whose text does not fit its rectangle (or is cut off by what holds it), a button whose text
// is squeezed, a tab bar whose tabs do not all show, a page that scrolls sideways, two visible widgets that show text overlapping,
// and a floating widget (one placed over its parent outside the parent's layout) lying over text or a
// control; one that lets every click through only where it hides an enabled button.
#include <QStringList>

class QWidget;

namespace KeldoraTest {

// One line per fault under `root` (a window), naming the widget by its class, name and text.
QStringList layoutFaults(const QWidget &root);

} // namespace KeldoraTest
