#include "TenantTableModel.h"

#include "Screens/Admin/AdminTexts.h"
#include "UI/SmallViews.h"

namespace Keldora {

using TenantList::AdminTenant;

TenantTableModel::TenantTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void TenantTableModel::setTenants(QList<AdminTenant> tenants)
{
    m_tenants = std::move(tenants);
    m_loadedAt = QDateTime::currentDateTimeUtc();
    updateRows();
}

const AdminTenant *TenantTableModel::tenant(qint64 id) const
{
    const auto found =
        std::find_if(m_tenants.begin(), m_tenants.end(), [id](const AdminTenant &t) { return t.id == id; });
    return found == m_tenants.end() ? nullptr : &*found;
}

int TenantTableModel::rowOf(qint64 id) const
{
    for (int row = 0; row < m_rows.size(); ++row) {
        if (m_rows.at(row).id == id)
            return row;
    }
    return -1;
}

void TenantTableModel::setFilter(TenantList::Filter filter)
{
    m_filter = std::move(filter);
    updateRows();
}

void TenantTableModel::sortBy(TenantList::Column column)
{
    m_sort = TenantList::sortedBy(m_sort, column);
    updateRows();
}

void TenantTableModel::updateRows()
{
    beginResetModel();
    m_rows = TenantList::rows(m_tenants, m_filter, m_sort);
    endResetModel();
    Q_EMIT rowsChanged();
}

int TenantTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int TenantTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(TenantList::Column::count);
}

QVariant TenantTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const AdminTenant &tenant = m_rows.at(index.row());
    const auto column = TenantList::Column(index.column());
    switch (role) {
    case idRole: return tenant.id;
    case addressRole: return TenantList::addressLine(tenant);
    case addressTooltipRole: return TenantList::addressTooltip(tenant);
    case Qt::DisplayRole:
        switch (column) {
        case TenantList::Column::workspace: return tenant.companyName;
        case TenantList::Column::status: return AdminTexts::statusLabel(tenant.status);
        case TenantList::Column::users: return QString::number(tenant.userCount);
        case TenantList::Column::lastActive: return TenantList::lastActiveText(tenant, m_loadedAt);
        case TenantList::Column::since: return AdminTexts::stampDay(tenant.createdAt);
        case TenantList::Column::count: break;
        }
        break;
    case Qt::ToolTipRole:
        switch (column) {
        case TenantList::Column::workspace: return UI::plainToolTip(tenant.companyName);
        case TenantList::Column::lastActive: return TenantList::lastActiveTooltip(tenant);
        default: break;
        }
        break;
    case Qt::ForegroundRole:
        if (column == TenantList::Column::status)
            return tenant.status == u"aktiv" ? AdminTexts::green() : AdminTexts::red();
        break;
    case Qt::TextAlignmentRole:
        if (column == TenantList::Column::users)
            return int(Qt::AlignRight | Qt::AlignVCenter);
        return int(Qt::AlignLeft | Qt::AlignVCenter);
    default: break;
    }
    return {};
}

QVariant TenantTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return TenantList::columnTitle(TenantList::Column(section));
}

} // namespace Keldora
