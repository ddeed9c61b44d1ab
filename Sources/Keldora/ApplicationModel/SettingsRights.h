#pragma once

#include <QString>

namespace Keldora {

// What the server grants the signed-in account over the settings, read from account.me: an account of
// a studio reads its workspace's settings, and changes them as its owner or admin; the platform's super
// admin belongs to no studio, so his account reaches only its own panes.
struct SettingsRights {
    bool readsStudio = false;
    bool managesStudio = false;
    friend bool operator==(const SettingsRights &, const SettingsRights &) = default;
};

// The role is exactly "owner" or "admin".
bool isManagerRole(const QString &role);
// The rights of a user of workspace role `role` and platform role `platformRole` (exactly
// "super_admin" has no studio).
SettingsRights settingsRights(const QString &role, const QString &platformRole);

} // namespace Keldora
