/*
 * Tells the user that the running version is no longer supported and offers the update. With an
 * updater controller the button starts the check; without one it is disabled and the text gains a
 * hint on installing by hand.
 */
#include "UpdateRequiredView.h"

#include "Application/AppUpdater.h"
#include "Application/HelpLinks.h"

#include <QPointer>
#include <QPushButton>

namespace Keldora {

// `description` is called before the base class is built, so it has to get by on its arguments
// alone.
UpdateRequiredView::UpdateRequiredView(const QString &current, const QString &minimum, AppUpdater &updater,
                                       QWidget *parent)
    : UI::ContentUnavailable({QStringLiteral("arrow.down.app"), QStringLiteral("Update erforderlich"),
                              description(current, minimum), QStringLiteral("Jetzt aktualisieren")},
                             parent)
{
    actionButton()->setEnabled(updater.controller() != nullptr);
    if (!updater.controller())
        setDescription(description(current, minimum) + QStringLiteral("\n\n") + installHint());
    // The view does not own the updater. The weak pointer makes a click do nothing once the
    // updater is gone.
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

QString UpdateRequiredView::installHint()
{
    return QStringLiteral("Installiere die neue Version über die Paketverwaltung deines Systems oder von der "
                          "Download-Seite: ")
        + HelpLinks::download().toString();
}

} // namespace Keldora
