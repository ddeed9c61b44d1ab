#include "WhatsAppPill.h"

#include "UI/StatusChip.h"

namespace Keldora {

const QColor whatsAppGreen(0x2E, 0x9E, 0x5B);

UI::StatusChip *whatsAppPill(const QString &text, const QColor &color, QWidget *parent)
{
    auto *pill = new UI::StatusChip(text, color, true, parent);
    pill->setBorderOpacity(0.35);
    QFont small = pill->font();
    small.setPointSizeF(parent->font().pointSizeF() * 0.75);
    pill->setFont(small);
    pill->setContentsMargins(6, 1, 6, 1);
    return pill;
}

} // namespace Keldora
