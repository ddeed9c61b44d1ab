#pragma once

#include "Screens/Projects/TimelineEntries.h"

#include <QAbstractListModel>

namespace Keldora {

// The timeline's lines as a Qt item model; a project's row carries its id under `idRole`.
class TimelineEntryModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int idRole = Qt::UserRole + 1;

    explicit TimelineEntryModel(QList<Timeline::Entry> entries, QObject *parent = nullptr);

    const Timeline::Entry &entry(int row) const { return m_entries.at(row); }
    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<Timeline::Entry> m_entries;
};

} // namespace Keldora
