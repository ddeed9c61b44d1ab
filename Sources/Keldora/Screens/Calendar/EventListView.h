#pragma once

#include "KeldoraAPI/Schemas/CalendarEvent.h"

#include <QList>
#include <QScrollArea>
#include <QSet>

class QVBoxLayout;

namespace Keldora {

// The list mode: the events that have not ended, by start, under a heading per month, each a card
// with its colour, title, date and time, place and contact, marked when in conflict or imported. A
// click on a card opens the event; its "Projekt" link opens the project instead.
class EventListView : public QScrollArea {
    Q_OBJECT

public:
    explicit EventListView(QWidget *parent = nullptr);

    void setContent(const QList<Components::Schemas::CalendarEvent> &events, const QSet<qint64> &conflicts);

Q_SIGNALS:
    void open(const Components::Schemas::CalendarEvent &event);
    void openProject(qint64 projectId);

private:
    QWidget *card(const Components::Schemas::CalendarEvent &event, bool conflict);

    QVBoxLayout *m_layout;
};

} // namespace Keldora
