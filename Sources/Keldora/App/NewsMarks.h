#pragma once

#include <QIcon>
#include <QString>

class QAction;

namespace Keldora {

namespace NewsDot {
// The unread mark for menus: a red dot of 8 × 8 in a 16 × 16 image that menus show in its own
// colour. Built once and shared.
const QIcon &menuImage();
} // namespace NewsDot

// The "Neuigkeiten" entry of a menu: with the red dot while news are unread, else with the
// sparkles symbol.
void applyNewsMenuLabel(QAction &action, bool unread);

} // namespace Keldora
