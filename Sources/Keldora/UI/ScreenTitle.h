#pragma once

#include <QString>

class QLabel;
class QWidget;

namespace Keldora::UI {

// The title at the head of a section's screen, in a larger bold face.
QLabel *screenTitle(const QString &text, QWidget *parent);
// `label` in the style of a screen's title.
QLabel *asScreenTitle(QLabel *label);

} // namespace Keldora::UI
