#include "BoardColumnModel.h"

#include "Screens/Projects/PipelineBoardModel.h"

#include <QMimeData>

namespace Keldora {

BoardColumnModel::BoardColumnModel(PipelineBoardModel &board, QString stage, QObject *parent)
    : QAbstractListModel(parent)
    , m_board(board)
    , m_stage(std::move(stage))
    , m_positions(board.column(m_stage))
{
    connect(&board, &PipelineBoardModel::itemsChanged, this, &BoardColumnModel::refill);
}

void BoardColumnModel::refill()
{
    QList<qsizetype> positions = m_board.column(m_stage);
    if (positions == m_positions)
        return;
    beginResetModel();
    m_positions = std::move(positions);
    endResetModel();
}

const ProjectRow &BoardColumnModel::project(int row) const
{
    return m_board.items().at(m_positions.at(row));
}

int BoardColumnModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_positions.size());
}

QVariant BoardColumnModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_positions.size())
        return {};
    const ProjectRow &row = project(index.row());
    switch (role) {
    case Qt::DisplayRole: return row.title;
    case idRole: return row.id;
    default: return {};
    }
}

Qt::ItemFlags BoardColumnModel::flags(const QModelIndex &index) const
{
    return QAbstractListModel::flags(index) | Qt::ItemIsDragEnabled;
}

QStringList BoardColumnModel::mimeTypes() const
{
    return {QStringLiteral("text/plain")};
}

QMimeData *BoardColumnModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    auto *mime = new QMimeData;
    mime->setText(QString::number(indexes.constFirst().data(idRole).toLongLong()));
    return mime;
}

Qt::DropActions BoardColumnModel::supportedDragActions() const
{
    return Qt::MoveAction | Qt::CopyAction;
}

} // namespace Keldora
