#include "OfflineView.h"

namespace Keldora {

OfflineView::OfflineView(QWidget *parent)
    : UI::ContentUnavailable({QStringLiteral("wifi.slash"), QStringLiteral("Keine Verbindung"),
                              QStringLiteral("keldora ist gerade nicht erreichbar. Bitte Internetverbindung prüfen."),
                              QStringLiteral("Erneut versuchen")},
                             parent)
{
    connect(this, &ContentUnavailable::actionTriggered, this, &OfflineView::retryRequested);
}

} // namespace Keldora
