#pragma once

#include <QColor>
#include <QString>

class QWidget;

namespace Keldora {

namespace UI {
class StatusChip;
}

// The green of the WhatsApp pane for what is active, connected or done.
extern const QColor whatsAppGreen;

// A short word of the WhatsApp pane in a capsule: the word, the fill (12 %) and the outline (35 %)
// in one colour, in a small size.
UI::StatusChip *whatsAppPill(const QString &text, const QColor &color, QWidget *parent);

} // namespace Keldora
