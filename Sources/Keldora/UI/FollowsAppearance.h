#pragma once

#include <functional>

class QWidget;

namespace Keldora::UI {

// Runs `apply` on `widget` now and again each time the widget's palette changes (another
// appearance, another parent's colours), for a colour the widget is given from its palette: a tint
// kept readable, a warning's red. `apply` may set the widget's palette; setting the colours it
// already has is no change.
void followAppearance(QWidget &widget, std::function<void(QWidget &)> apply);

// Gives the text field `field` the application palette's secondary text as its placeholder, in every
// appearance: a style sheet that sets a field's colour would otherwise draw its placeholder in that
// colour at half strength.
void placeholderFromPalette(QWidget &field);

} // namespace Keldora::UI
