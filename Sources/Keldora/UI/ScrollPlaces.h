#pragma once

class QWidget;

namespace Keldora::UI {

// A screen's content replaced by one built from a newer value keeps the places scrolled to: the
// n-th scroll area of `fresh` (itself first, when it is one) is put where the n-th of `old` stood,
// as soon as its content is long enough, unless the user scrolls it first.
void keepScrollPlaces(QWidget &old, QWidget &fresh);

} // namespace Keldora::UI
