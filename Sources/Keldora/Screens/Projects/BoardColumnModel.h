#pragma once

#include "Screens/Projects/ProjectRow.h"

#include <QAbstractListModel>

namespace Keldora {

class PipelineBoardModel;

// The cards of one board column as a Qt item model: the projects of the stage in the board's order.
// A card drags as plain text, the project's id in decimal digits.
class BoardColumnModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int idRole = Qt::UserRole + 1;

    BoardColumnModel(PipelineBoardModel &board, QString stage, QObject *parent = nullptr);

    const QString &stage() const { return m_stage; }
    const ProjectRow &project(int row) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::DropActions supportedDragActions() const override;

private:
    void refill();
    QList<qint64> idsAt(const QList<qsizetype> &positions) const;

    PipelineBoardModel &m_board;
    QString m_stage;
    QList<qsizetype> m_positions;
    QList<qint64> m_ids;
};

} // namespace Keldora
