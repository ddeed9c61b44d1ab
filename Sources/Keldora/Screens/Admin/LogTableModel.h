#pragma once

#include "KeldoraAPI/Schemas/LogRow.h"

#include <QAbstractTableModel>

namespace Keldora {

// The rows of one platform log as a Qt item model: time, workspace, what (in its level's colour) and
// details, each cell's whole text as its tooltip.
class LogTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // A row's log id.
    static constexpr int idRole = Qt::UserRole + 1;

    explicit LogTableModel(QObject *parent = nullptr);

    const QList<Components::Schemas::LogRow> &rows() const { return m_rows; }
    // Resets the model to `rows`.
    void setRows(QList<Components::Schemas::LogRow> rows);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

private:
    QList<Components::Schemas::LogRow> m_rows;
};

} // namespace Keldora
