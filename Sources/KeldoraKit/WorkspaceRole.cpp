#include "WorkspaceRole.h"

namespace KeldoraKit {

QString workspaceRoleLabel(const QString &role)
{
    if (role == u"owner")
        return QStringLiteral("Inhaber:in");
    if (role == u"admin")
        return QStringLiteral("Admin");
    if (role == u"mitglied")
        return QStringLiteral("Mitglied");
    return role;
}

} // namespace KeldoraKit
