#include "DayEventsModel.h"

#include "Screens/Calendar/EventText.h"
#include "UI/AppSymbol.h"

#include <QGuiApplication>
#include <QStringList>

namespace Keldora {

using Components::Schemas::CalendarEvent;

void DayEventsModel::setEvents(QList<CalendarEvent> events, QSet<qint64> conflicts)
{
    // m_set lets the very first call through even when it brings an empty list, which would
    // otherwise equal the initial state. Later, equal data causes no reset, but a changed conflict
    // set alone does, since it alters the icons.
    if (m_set && events == m_events && conflicts == m_conflicts)
        return;
    beginResetModel();
    m_events = std::move(events);
    m_conflicts = std::move(conflicts);
    m_set = true;
    endResetModel();
}

std::optional<CalendarEvent> DayEventsModel::event(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_events.size())
        return std::nullopt;
    return m_events.at(index.row());
}

int DayEventsModel::rowCount(const QModelIndex &parent) const
{
    // At least one row at the top level, and none below a row, as the list is flat.
    return parent.isValid() ? 0 : int(std::max<qsizetype>(1, m_events.size()));
}

QVariant DayEventsModel::data(const QModelIndex &index, int role) const
{
    if (m_events.isEmpty()) {
        // A row that cannot be chosen, in the secondary text rather than the faint one of a disabled row.
        if (role == Qt::ForegroundRole)
            return QGuiApplication::palette().color(QPalette::PlaceholderText);
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Keine Termine")) : QVariant();
    }
    const std::optional<CalendarEvent> shown = event(index);
    if (!shown)
        return {};
    const bool conflict = m_conflicts.contains(shown->id);
    switch (role) {
    case Qt::DisplayRole: {
        // Two lines are always there, title and time; project and place add one each when present,
        // so a row has two to four.
        QStringList lines{shown->title, shown->allDay ? QStringLiteral("ganztägig") : EventText::timeSpan(*shown)};
        if (shown->projectTitle)
            lines.append(*shown->projectTitle);
        if (shown->location)
            lines.append(*shown->location);
        return lines.join(QLatin1Char('\n'));
    }
    case Qt::DecorationRole:
        return conflict ? QVariant(UI::AppSymbol::icon(QStringLiteral("exclamationmark.triangle.fill"), 13, Qt::red))
                        : QVariant();
    case Qt::ToolTipRole: return conflict ? QVariant(QStringLiteral("Terminkonflikt")) : QVariant();
    case idRole: return shown->id;
    default: return {};
    }
}

Qt::ItemFlags DayEventsModel::flags(const QModelIndex &index) const
{
    return m_events.isEmpty() || !index.isValid() ? Qt::NoItemFlags : Qt::ItemIsEnabled | Qt::ItemIsSelectable;
}

} // namespace Keldora
