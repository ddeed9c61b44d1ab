#pragma once

#include <QString>

class QPushButton;

namespace Keldora::UI {

// Puts `text` on the clipboard as plain text.
void copyText(const QString &text);
// The same from a button, whose title reads "Kopiert" for `milliseconds` and then its own again.
void copyWithNotice(QPushButton *button, const QString &text, int milliseconds);

} // namespace Keldora::UI
