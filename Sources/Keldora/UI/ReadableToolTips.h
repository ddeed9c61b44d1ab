#pragma once

namespace Keldora::UI {

// Keeps every tool tip of the program readable. A tool tip is a window of its widget's and takes the
// style sheets around that widget: a view's "background: transparent" left it without a background,
// a black box where no compositor draws the desktop behind it. A tip under a style sheet therefore gets
// a sheet of its own, in the colours of the tool tip palette; any other tip keeps the desktop's look.
void keepToolTipsReadable();

} // namespace Keldora::UI
