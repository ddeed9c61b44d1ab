#pragma once

#include <QString>

namespace KeldoraKit {

// The German word for a member's role in a workspace: "Inhaber:in", "Admin", "Mitglied"; any other
// role as it is written.
QString workspaceRoleLabel(const QString &role);

} // namespace KeldoraKit
