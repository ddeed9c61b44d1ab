#pragma once

#include "KeldoraAPI/Schemas/CalendarEvent.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QWidget>

class QLabel;
class QListView;

namespace Keldora {

class DayEventsModel;

// The month mode's day overview: the selected day's events (title, time, project, place), each
// opened by a click, with "Termin anlegen" below and "Projekt öffnen" in a row's context menu. Built
// once and handed each newer day: the current row and the place scrolled to stay on their event.
class DayInspector : public QWidget {
    Q_OBJECT

public:
    explicit DayInspector(QWidget *parent = nullptr);

    void setContent(const QDateTime &day, QList<Components::Schemas::CalendarEvent> events,
                    const QSet<qint64> &conflicts);
    QListView *list() const { return m_list; }
    QString heading() const;

Q_SIGNALS:
    void open(const Components::Schemas::CalendarEvent &event);
    void add();
    void openProject(qint64 projectId);

private:
    QLabel *m_heading;
    DayEventsModel *m_events;
    QListView *m_list;
};

} // namespace Keldora
