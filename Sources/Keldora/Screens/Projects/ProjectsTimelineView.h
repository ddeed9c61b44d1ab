#pragma once

#include "Screens/Projects/ProjectRow.h"
#include "Screens/Projects/TimelineEntries.h"
#include "UI/ValueView.h"

#include <QWidget>

class QAbstractButton;
class QListView;

namespace Keldora {

class NavigationContext;
class GanttChart;

// The projects along time: the switch between the month rail ("Zeitachse") and the Gantt chart
// ("Klassisch"), kept in "projects.timelineMode"; the presentation; and the projects without a date
// under "Ohne Datum · " and their count. A click on a project's row opens its page. Built once and
// handed the projects each time they are loaded.
class ProjectsTimelineView : public QWidget, public UI::ValueView<QList<ProjectRow>> {
    Q_OBJECT

public:
    static constexpr QStringView modeKey = u"projects.timelineMode";

    explicit ProjectsTimelineView(NavigationContext &model, QWidget *parent = nullptr);

    // The projects loaded again: the body is built anew only when they differ from those shown.
    void showValue(const QList<ProjectRow> &projects) override;

    bool classic() const { return m_classic; }
    void setClassic(bool classic);
    QAbstractButton *railButton() const { return m_rail; }
    QAbstractButton *ganttButton() const { return m_gantt; }
    // The list of the rail's and the undated section's lines.
    QListView *lines() const { return m_lines; }
    // The chart, while the Gantt chart is shown and a project has a date.
    GanttChart *chart() const { return m_chart; }

private:
    void rebuild();
    void buildBody();
    // The lines' list; `scrollsWithPage` for one below the chart, as high as its lines.
    QListView *timelineList(QList<Timeline::Entry> lines, bool scrollsWithPage, QWidget *parent);

    NavigationContext &m_model;
    QList<ProjectRow> m_projects;
    bool m_classic;
    QAbstractButton *m_rail;
    QAbstractButton *m_gantt;
    QWidget *m_body = nullptr;
    QListView *m_lines = nullptr;
    GanttChart *m_chart = nullptr;
};

} // namespace Keldora
