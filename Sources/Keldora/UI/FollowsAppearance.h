#pragma once

#include <functional>

class QWidget;

namespace Keldora::UI {

// Runs `apply` on `widget` now and again each time the widget's palette changes (another
// appearance, another parent's colours), for a colour the widget is given from its palette: a tint
// kept readable, a warning's red. `apply` may set the widget's palette; setting the colours it
// already has is no change.
void followAppearance(QWidget &widget, std::function<void(QWidget &)> apply);

} // namespace Keldora::UI
