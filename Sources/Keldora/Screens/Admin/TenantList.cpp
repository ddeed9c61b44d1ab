#include "TenantList.h"

#include "Screens/Admin/AdminTexts.h"
#include "UI/Format.h"
#include "UI/PlainText.h"

#include <algorithm>

namespace Keldora::TenantList {

namespace {

// A text key as compared: canonically composed, then code point by code point.
QList<uint> textKey(const QString &text)
{
    return text.normalized(QString::NormalizationForm_C).toUcs4();
}

// Below zero when `a` comes before `b` in ascending order of the column.
int compare(const AdminTenant &a, const AdminTenant &b, Column column)
{
    const auto texts = [](const QString &first, const QString &second) {
        const QList<uint> x = textKey(first);
        const QList<uint> y = textKey(second);
        return std::lexicographical_compare(x.begin(), x.end(), y.begin(), y.end()) ? -1
            : std::lexicographical_compare(y.begin(), y.end(), x.begin(), x.end())  ? 1
                                                                                    : 0;
    };
    switch (column) {
    case Column::workspace: return texts(a.companyName, b.companyName);
    case Column::status: return texts(a.status, b.status);
    case Column::users: return a.userCount < b.userCount ? -1 : a.userCount > b.userCount ? 1 : 0;
    case Column::lastActive: return texts(a.lastActiveAt.value_or(QString()), b.lastActiveAt.value_or(QString()));
    case Column::since: return texts(a.createdAt, b.createdAt);
    case Column::count: break;
    }
    return 0;
}

} // namespace

const QList<StatusFilter> &statusFilters()
{
    static const QList<StatusFilter> filters = [] {
        QList<StatusFilter> all{{allStatuses, QStringLiteral("Alle Status")}};
        for (const AdminTexts::StatusOption &option : AdminTexts::statusOptions())
            all.append({option.value, option.label});
        return all;
    }();
    return filters;
}

bool Filter::passes(const AdminTenant &tenant) const
{
    if (status != allStatuses && tenant.status != status)
        return false;
    const QString query = UI::trimmedSpacesAndTabs(search).toLower();
    if (query.isEmpty())
        return true;
    const QStringList parts{tenant.companyName, tenant.slug, tenant.email.value_or(QString()),
                            tenant.customDomain.value_or(QString()), QString::number(tenant.id)};
    return parts.join(u' ').toLower().contains(query);
}

QString columnTitle(Column column)
{
    switch (column) {
    case Column::workspace: return QStringLiteral("Workspace");
    case Column::status: return QStringLiteral("Status");
    case Column::users: return QStringLiteral("Nutzer");
    case Column::lastActive: return QStringLiteral("Zuletzt aktiv");
    case Column::since: return QStringLiteral("Seit");
    case Column::count: break;
    }
    return {};
}

QList<SortKey> defaultSort()
{
    return {{Column::since, Qt::DescendingOrder}};
}

QList<SortKey> sortedBy(QList<SortKey> order, Column column)
{
    if (!order.isEmpty() && order.constFirst().column == column) {
        order.first().order = order.constFirst().order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
        return order;
    }
    order.removeIf([column](const SortKey &key) { return key.column == column; });
    order.prepend({column, Qt::AscendingOrder});
    return order;
}

QList<AdminTenant> rows(const QList<AdminTenant> &tenants, const Filter &filter, const QList<SortKey> &order)
{
    QList<AdminTenant> shown;
    std::copy_if(tenants.begin(), tenants.end(), std::back_inserter(shown),
                 [&](const AdminTenant &tenant) { return filter.passes(tenant); });
    std::stable_sort(shown.begin(), shown.end(), [&](const AdminTenant &a, const AdminTenant &b) {
        for (const SortKey &key : order) {
            const int result = compare(a, b, key.column);
            if (result != 0)
                return key.order == Qt::AscendingOrder ? result < 0 : result > 0;
        }
        return false;
    });
    return shown;
}

QList<Figure> figures(const AdminStats &stats)
{
    const QString blocked = QString::number(stats.blockedCount);
    return {{QString::number(stats.tenantCount), QStringLiteral("Kunden (Mandanten)"), QStringLiteral("building.2"),
             blocked + QStringLiteral(" gesperrt"),
             QStringLiteral("Alle Workspaces der Plattform, davon ") + blocked + QStringLiteral(" gesperrt")},
            {QString::number(stats.newThisMonth), QStringLiteral("Neu diesen Monat"),
             QStringLiteral("person.badge.plus"), QString(),
             QStringLiteral("Im laufenden Monat neu angelegte Workspaces")}};
}

QString addressLine(const AdminTenant &tenant)
{
    return tenant.customDomain ? *tenant.customDomain : QStringLiteral("/") + tenant.slug;
}

QString addressTooltip(const AdminTenant &tenant)
{
    return tenant.customDomain ? QStringLiteral("Eigene Domain") : QStringLiteral("Kürzel");
}

QString lastActiveText(const AdminTenant &tenant, const QDateTime &now)
{
    return tenant.lastActiveAt ? AdminTexts::relativeStamp(*tenant.lastActiveAt, now) : QStringLiteral("—");
}

QString lastActiveTooltip(const AdminTenant &tenant)
{
    return tenant.lastActiveAt ? AdminTexts::stampTime(*tenant.lastActiveAt) : QString();
}

} // namespace Keldora::TenantList
