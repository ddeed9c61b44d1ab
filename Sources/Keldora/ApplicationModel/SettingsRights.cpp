#include "SettingsRights.h"

namespace Keldora {

bool isManagerRole(const QString &role)
{
    return role == u"owner" || role == u"admin";
}

SettingsRights settingsRights(const QString &role, const QString &platformRole)
{
    const bool studio = platformRole != u"super_admin";
    return {.readsStudio = studio, .managesStudio = studio && isManagerRole(role)};
}

} // namespace Keldora
