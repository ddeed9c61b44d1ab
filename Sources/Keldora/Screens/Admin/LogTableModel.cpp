#include "LogTableModel.h"

#include "Screens/Admin/AdminTexts.h"
#include "Screens/Admin/PlatformLogs.h"
#include "UI/SmallViews.h"

#include <QGuiApplication>
#include <QPalette>

namespace Keldora {

using PlatformLogs::Column;

LogTableModel::LogTableModel(QObject *parent)
    : QAbstractTableModel(parent)
{
}

void LogTableModel::setRows(QList<Components::Schemas::LogRow> rows)
{
    beginResetModel();
    m_rows = std::move(rows);
    endResetModel();
}

int LogTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_rows.size());
}

int LogTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(Column::count);
}

QVariant LogTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows.size())
        return {};
    const Components::Schemas::LogRow &row = m_rows.at(index.row());
    const auto column = Column(index.column());
    switch (role) {
    case Qt::DisplayRole: return PlatformLogs::cellText(row, column);
    case Qt::ToolTipRole: return UI::plainToolTip(PlatformLogs::cellText(row, column));
    case Qt::ForegroundRole:
        if (column == Column::what)
            return AdminTexts::levelColor(row.level, QGuiApplication::palette());
        if (column == Column::time || column == Column::details)
            return QGuiApplication::palette().color(QPalette::PlaceholderText);
        break;
    case Qt::TextAlignmentRole: return int(Qt::AlignLeft | Qt::AlignVCenter);
    case idRole: return row.id;
    default: break;
    }
    return {};
}

QVariant LogTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    return PlatformLogs::columnTitle(Column(section));
}

} // namespace Keldora
