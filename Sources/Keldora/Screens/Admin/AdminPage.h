#pragma once

class QScrollArea;
class QVBoxLayout;
class QWidget;

// How the console's tabs lay out their pages.
namespace Keldora::AdminPage {

// Makes `scroll` a page that scrolls up and down, its parts in `column`, `margin` points from its edges.
void scrolling(QScrollArea &scroll, int margin, QVBoxLayout *&column);
// `child` fills `view` to its edges.
void fill(QWidget *view, QWidget *child);

} // namespace Keldora::AdminPage
