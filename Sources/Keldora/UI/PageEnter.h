#pragma once

class QWidget;

namespace Keldora::UI {

// Lets freshly shown content fade in while it rises 8 pixels into place, once per widget: showing
// the same widget again, or calling this again, leaves it where it is. With reduced motion the
// content stands in place from the first frame.
// Content at `position` of a staggered list starts min(position, 7) × 0.03 s later.
void pageEnter(QWidget *content, int position = 0);

} // namespace Keldora::UI
