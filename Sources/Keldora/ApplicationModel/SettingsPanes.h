#pragma once

#include "ApplicationModel/Navigation.h"
#include "ApplicationModel/SettingsRights.h"

#include <QList>
#include <QString>

#include <optional>

// The panes of the settings window: their titles and symbols, what of the studio each reads and who
// changes it, and the sidebar's groups.
namespace Keldora {

QString title(SettingsPane pane);
QString symbol(SettingsPane pane);
// Where a hint sends the user for a pane: "Einstellungen → " and the pane's title.
QString placeInSettings(SettingsPane pane);
// Listed only for the roles "owner" and "admin".
bool isReservedToManagers(SettingsPane pane);
// Shows only what is the account's own (its profile, security, notifications), no studio's settings.
bool isAccountsOwn(SettingsPane pane);
// Listed for an account of `rights`: one it can load, and, where only managers change it, manages.
bool isListed(SettingsPane pane, SettingsRights rights);

struct PaneGroup {
    QString title;
    QList<SettingsPane> panes;
    friend bool operator==(const PaneGroup &, const PaneGroup &) = default;
};

// "Konto", "Workspace" and "Team" with their panes, in the sidebar's order.
const QList<PaneGroup> &paneGroups();
// The groups as an account of `rights` sees them: the panes listed for it, empty groups left out.
QList<PaneGroup> visibleGroups(SettingsRights rights);
// The pane the window opens at for an account of `rights`: the one chosen where it is listed, else its first.
SettingsPane paneToOpen(std::optional<SettingsPane> chosen, SettingsRights rights);

} // namespace Keldora
