#pragma once

#include "ApplicationModel/Navigation.h"

#include <QList>
#include <QString>

#include <variant>

namespace Keldora {

// A row that opens the settings window at one of its panes.
struct SettingsRow {
    QString title;
    QString symbol;
    SettingsPane pane;
    friend bool operator==(const SettingsRow &, const SettingsRow &) = default;
};

// One row of the sidebar: a section, or a way into the settings window.
using SidebarEntry = std::variant<SidebarItem, SettingsRow>;

// Rows under an optional title (the dashboard's group has none).
struct SidebarGroup {
    QString title;
    QList<SidebarEntry> entries;
    friend bool operator==(const SidebarGroup &, const SidebarGroup &) = default;
};

// The sidebar's groups from top to bottom for a user's rights: the dashboard, "CRM", "Workspace"
// with the settings row, and "Verwaltung" only for a team manager ("Team") or a super admin
// ("Plattform").
QList<SidebarGroup> sidebarGroups(bool canManageTeam, bool isSuperAdmin);

} // namespace Keldora
