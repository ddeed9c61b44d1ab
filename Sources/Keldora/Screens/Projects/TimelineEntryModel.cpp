#include "TimelineEntryModel.h"

namespace Keldora {

namespace {

bool isRow(const Timeline::Entry &entry)
{
    return entry.kind == Timeline::Entry::Kind::railRow || entry.kind == Timeline::Entry::Kind::undatedRow;
}

} // namespace

TimelineEntryModel::TimelineEntryModel(QList<Timeline::Entry> entries, QObject *parent)
    : QAbstractListModel(parent)
    , m_entries(std::move(entries))
{
}

int TimelineEntryModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_entries.size());
}

QVariant TimelineEntryModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_entries.size())
        return {};
    const Timeline::Entry &line = m_entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole: return isRow(line) ? line.project.title : line.text;
    case idRole: return isRow(line) ? QVariant(line.project.id) : QVariant();
    default: return {};
    }
}

Qt::ItemFlags TimelineEntryModel::flags(const QModelIndex &index) const
{
    return index.isValid() ? Qt::ItemIsEnabled : Qt::NoItemFlags;
}

} // namespace Keldora
