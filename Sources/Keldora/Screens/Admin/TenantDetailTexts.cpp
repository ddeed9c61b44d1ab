#include "TenantDetailTexts.h"

#include "Screens/Admin/AdminTexts.h"

#include "KeldoraKit/WorkspaceRole.h"

namespace Keldora::TenantDetailTexts {

using Components::Schemas::AdminUser;
using Components::Schemas::LoginEvent;
using Components::Schemas::LogRow;

QString usersHeader(qsizetype count)
{
    return QStringLiteral("Zugänge (%1)").arg(count);
}

QString userTitle(const AdminUser &user)
{
    return user.name.isEmpty() ? user.email : user.name;
}

QString userSubtitle(const AdminUser &user)
{
    QString text = user.email + QStringLiteral(" · ") + KeldoraKit::workspaceRoleLabel(user.role);
    if (user.mfaEnabled)
        text += QStringLiteral(" · 2FA");
    return text;
}

QString loginText(const LoginEvent &event)
{
    return event.email.value_or(QStringLiteral("—")) + QStringLiteral(" · ") + event.method.value_or(QString());
}

QList<LoginEvent> shownLogins(const QList<LoginEvent> &events)
{
    return events.first(std::min<qsizetype>(events.size(), shownLoginCount));
}

QList<LogRow> workspaceLog(const TenantDetailData &data)
{
    QList<LogRow> rows = data.audit + data.errors;
    AdminTexts::sortNewestFirst(rows, [](const LogRow &row) { return row.createdAt; });
    rows.resize(std::min<qsizetype>(rows.size(), shownLogRowCount));
    return rows;
}

QString deleteQuestion(const Components::Schemas::AdminTenant &tenant)
{
    return QStringLiteral("„") + tenant.companyName + QStringLiteral("“ endgültig löschen?");
}

QString supportPath(qint64 tenantId)
{
    return QStringLiteral("/admin/") + QString::number(tenantId);
}

} // namespace Keldora::TenantDetailTexts
