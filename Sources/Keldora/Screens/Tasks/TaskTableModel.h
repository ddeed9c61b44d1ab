#pragma once

#include <QAbstractTableModel>
#include <QList>

namespace Keldora {

class TasksModel;

// The task table's rows as a Qt item model: the rows the filters leave, in the chosen order, with a
// done checkbox whose change asks the server, and the texts, colours and tooltips of each cell.
class TaskTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    // The line's id, on every cell.
    static constexpr int idRole = Qt::UserRole + 1;
    // The orange "blockiert bis „…“" caption of a title cell, empty for a task that waits for nothing.
    static constexpr int blockedRole = Qt::UserRole + 2;

    explicit TaskTableModel(TasksModel &tasks, QObject *parent = nullptr);

    int rowCount(const QModelIndex &parent = {}) const override;
    int columnCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    // Ticking asks for "erledigt", unticking for "offen"; the table changes only with the reload.
    bool setData(const QModelIndex &index, const QVariant &value, int role) override;

private:
    TasksModel &m_tasks;
    // The tasks' ids as the rows showed them at the last reset: the rows change before it, and a view
    // keeping its rows by id reads the ids it shows.
    QList<qint64> m_ids;
};

} // namespace Keldora
