#pragma once

#include "KeldoraAPI/Schemas/CalendarEvent.h"

#include <QList>
#include <QScrollArea>
#include <QSet>

#include <optional>

class QLabel;

namespace Keldora {

namespace UI {
template <class Record>
class RowsById;
} // namespace UI

// One entry of the list: a month's heading, or an event's card with whether it is in conflict.
struct EventListEntry {
    // The event's id; below zero the month's (its year and month).
    qint64 key = 0;
    QString heading;
    std::optional<Components::Schemas::CalendarEvent> event;
    bool conflict = false;
    friend bool operator==(const EventListEntry &, const EventListEntry &) = default;
};

// The list mode: the events that have not ended, by start, under a heading per month, each a card
// with its colour, title, date and time, place and contact, marked when in conflict or imported. A
// click on a card opens the event; its "Projekt" link opens the project instead. Built once and handed
// each newer list: a card stays while its event is listed and is built anew only when the event
// changed, and the place scrolled to stays on the card at the top.
class EventListView : public QScrollArea {
    Q_OBJECT

public:
    explicit EventListView(QWidget *parent = nullptr);

    void setContent(const QList<Components::Schemas::CalendarEvent> &events, const QSet<qint64> &conflicts);

Q_SIGNALS:
    void open(const Components::Schemas::CalendarEvent &event);
    void openProject(qint64 projectId);

private:
    QWidget *entryView(const EventListEntry &entry, QWidget *parent);
    QWidget *cardOf(const Components::Schemas::CalendarEvent &event, bool conflict, QWidget *parent);

    QLabel *m_empty;
    UI::RowsById<EventListEntry> *m_entries;
};

} // namespace Keldora
