#pragma once

#include "UI/ActivityItem.h"
#include "UI/ActivityTimelineRow.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QLabel;
class QVBoxLayout;

namespace Keldora::UI {

// The history of one record as a vertical timeline: the events, in the order given, under day
// headings (ActivityTimeline::groups), each day with its own line behind the symbols of its rows.
// Without events it says "Noch keine Aktivität.". A link of an event opens in the browser (http
// and https only).
class ActivityTimelineView : public QWidget {
    Q_OBJECT

public:
    explicit ActivityTimelineView(QList<ActivityItem> events = {}, QWidget *parent = nullptr);

    const QList<ActivityItem> &events() const { return m_events; }
    void setEvents(QList<ActivityItem> events);
    // Replaces what opens a link (by default the desktop's handler).
    void setLinkOpener(ActivityTimelineRow::LinkOpener opener);

    // What is shown, for the screens' tests: the empty text (null with events), the day headings
    // and the rows of each day.
    QLabel *emptyLabel() const { return m_empty; }
    QList<QLabel *> headings() const;
    QList<QList<ActivityTimelineRow *>> rows() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    struct Day {
        QPointer<QLabel> heading;
        QPointer<QWidget> stack;
        QList<ActivityTimelineRow *> rows;
    };

    void rebuild();

    QList<ActivityItem> m_events;
    ActivityTimelineRow::LinkOpener m_openLink;
    QVBoxLayout *m_layout = nullptr;
    QWidget *m_content = nullptr;
    QLabel *m_empty = nullptr;
    QList<Day> m_days;
};

} // namespace Keldora::UI
