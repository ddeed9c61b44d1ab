#pragma once

#include "Screens/Admin/TenantList.h"

#include <QAbstractTableModel>
#include <QDateTime>

namespace Keldora {

// The workspace table of the console: the loaded workspaces, the search and status filter, the sort
// order and the rows they leave, as a Qt item model. It outlives each load of the tab, so a reload
// after an action keeps what the operator chose; each new tab starts from the defaults.
class TenantTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The workspace's id, on every cell.
    static constexpr int idRole = Qt::UserRole + 1;
    // The second line of the "Workspace" cell and its tooltip.
    static constexpr int addressRole = Qt::UserRole + 2;
    static constexpr int addressTooltipRole = Qt::UserRole + 3;

    explicit TenantTableModel(QObject *parent = nullptr);

    void setTenants(QList<TenantList::AdminTenant> tenants);
    const QList<TenantList::AdminTenant> &tenants() const { return m_tenants; }
    const QList<TenantList::AdminTenant> &rows() const { return m_rows; }
    // The loaded workspace of that id, whether its row shows or not.
    const TenantList::AdminTenant *tenant(qint64 id) const;
    // The row of a workspace, -1 when it does not show.
    int rowOf(qint64 id) const;

    const TenantList::Filter &filter() const { return m_filter; }
    void setFilter(TenantList::Filter filter);
    const QList<TenantList::SortKey> &sortOrder() const { return m_sort; }
    void sortBy(TenantList::Column column);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

Q_SIGNALS:
    void rowsChanged();

private:
    void updateRows();

    QList<TenantList::AdminTenant> m_tenants;
    // How long ago each was active is told as of this moment, the widths of the columns shared for it.
    QDateTime m_loadedAt;
    TenantList::Filter m_filter;
    QList<TenantList::SortKey> m_sort = TenantList::defaultSort();
    QList<TenantList::AdminTenant> m_rows;
};

} // namespace Keldora
