#include "BoardColumnModel.h"

#include "Screens/Projects/PipelineBoardModel.h"

#include <QMimeData>

namespace Keldora {

BoardColumnModel::BoardColumnModel(PipelineBoardModel &board, QString stage, QObject *parent)
    : QAbstractListModel(parent)
    , m_board(board)
    , m_stage(std::move(stage))
    , m_positions(board.column(m_stage))
    , m_ids(idsAt(m_positions))
{
    connect(&board, &PipelineBoardModel::itemsChanged, this, &BoardColumnModel::refill);
}

QList<qint64> BoardColumnModel::idsAt(const QList<qsizetype> &positions) const
{
    QList<qint64> ids;
    ids.reserve(positions.size());
    for (const qsizetype position : positions)
        ids.append(m_board.items().at(position).id);
    return ids;
}

void BoardColumnModel::refill()
{
    QList<qsizetype> positions = m_board.column(m_stage);
    QList<qint64> ids = idsAt(positions);
    if (positions == m_positions && ids == m_ids)
        return;
    beginResetModel();
    m_positions = std::move(positions);
    m_ids = std::move(ids);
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
    switch (role) {
    case Qt::DisplayRole: return project(index.row()).title;
    // The id taken at the last reset: the board's copy may already hold other projects at its places.
    case idRole: return m_ids.at(index.row());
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
