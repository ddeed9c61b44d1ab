#pragma once

#include "KeldoraAPI/Schemas/AdminTenant.h"
#include "KeldoraAPI/Schemas/AdminUser.h"
#include "KeldoraAPI/Schemas/LogRow.h"
#include "KeldoraAPI/Schemas/LoginEvent.h"

#include <QList>
#include <QString>

namespace Keldora {

// What a workspace's detail loads: its users, its sign-ins, and its audit and error rows.
struct TenantDetailData {
    QList<Components::Schemas::AdminUser> users;
    QList<Components::Schemas::LoginEvent> logins;
    QList<Components::Schemas::LogRow> audit;
    QList<Components::Schemas::LogRow> errors;
};

// The texts and rules of a workspace's detail.
namespace TenantDetailTexts {

inline constexpr int shownLoginCount = 15;
inline constexpr int shownLogRowCount = 30;
// Rows each log read asks for.
inline constexpr int logLimit = 30;

// "Zugänge (3)".
QString usersHeader(qsizetype count);
// The name, or the e-mail for a user without a name.
QString userTitle(const Components::Schemas::AdminUser &user);
// "e-mail · role", with " · 2FA" when the user has a second factor.
QString userSubtitle(const Components::Schemas::AdminUser &user);

// The e-mail ("—" without one), " · " and the method (nothing without one).
QString loginText(const Components::Schemas::LoginEvent &event);
// The first sign-ins, in the server's order.
QList<Components::Schemas::LoginEvent> shownLogins(const QList<Components::Schemas::LoginEvent> &events);

// The audit rows and then the error rows, newest first by their instant (not their text), at most
// `shownLogRowCount`; rows of the same instant keep that order.
QList<Components::Schemas::LogRow> workspaceLog(const TenantDetailData &data);

// The first question before a deletion: "„Name“ endgültig löschen?".
QString deleteQuestion(const Components::Schemas::AdminTenant &tenant);
// The support session's path in the web application: "/admin/42".
QString supportPath(qint64 tenantId);

} // namespace TenantDetailTexts

} // namespace Keldora
