#pragma once

#include "KeldoraAPI/Schemas/CalendarEvent.h"

#include <QAbstractListModel>
#include <QList>
#include <QSet>

#include <optional>

namespace Keldora {

// The rows of the day overview: one per event of the day (title, time, project, place; a warning
// where it is in conflict), or "Keine Termine" on a day without one. Handed each newer list, it is
// reset only when the list or its conflicts differ, so that a view over it keeps its current row by
// the event's id (`idRole`).
class DayEventsModel : public QAbstractListModel {
    Q_OBJECT

public:
    static constexpr int idRole = Qt::UserRole + 1;

    using QAbstractListModel::QAbstractListModel;

    void setEvents(QList<Components::Schemas::CalendarEvent> events, QSet<qint64> conflicts);
    // The event of a row; none for the row of a day without events.
    std::optional<Components::Schemas::CalendarEvent> event(const QModelIndex &index) const;

    int rowCount(const QModelIndex &parent = {}) const override;
    QVariant data(const QModelIndex &index, int role) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

private:
    QList<Components::Schemas::CalendarEvent> m_events;
    QSet<qint64> m_conflicts;
    bool m_set = false;
};

} // namespace Keldora
