#include "UpdateRequiredView.h"

#include "ApplicationModel/AppUpdater.h"

#include <QPointer>
#include <QPushButton>

namespace Keldora {

UpdateRequiredView::UpdateRequiredView(const QString &current, const QString &minimum, AppUpdater &updater,
                                       QWidget *parent)
    : UI::ContentUnavailable({QStringLiteral("arrow.down.app"), QStringLiteral("Update erforderlich"),
                              description(current, minimum), QStringLiteral("Jetzt aktualisieren")},
                             parent)
{
    actionButton()->setEnabled(updater.controller() != nullptr);
    if (!updater.controller())
        setDescription(description(current, minimum) + QStringLiteral("\n\n") + AppUpdater::installHint());
    connect(this, &ContentUnavailable::actionTriggered, this, [target = QPointer<AppUpdater>(&updater)] {
        if (target)
            target->checkForUpdates();
    });
}

QString UpdateRequiredView::description(const QString &current, const QString &minimum)
{
    return QStringLiteral("Diese Version von keldora (") + current
        + QStringLiteral(") wird nicht mehr unterstützt. Bitte aktualisiere auf Version ") + minimum
        + QStringLiteral(" oder neuer.");
}

} // namespace Keldora
