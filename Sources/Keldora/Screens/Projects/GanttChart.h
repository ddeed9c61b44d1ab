#pragma once

#include "Screens/Projects/GanttBars.h"

#include <QWidget>

namespace Keldora {

// The Gantt chart, painted: a row per bar labelled with the project's title, a bar from start to
// end in the stage's colour, a grid line and label per month ("Mär 25"), and the red line "Heute"
// across the plot. It only shows; projects open from the timeline's rows.
class GanttChart : public QWidget {
    Q_OBJECT

public:
    GanttChart(QList<Gantt::Bar> bars, QDateTime now, QWidget *parent = nullptr);

    const QList<Gantt::Bar> &bars() const { return m_bars; }
    // The time the axis covers: every bar and the present, with a little room at both ends.
    QDateTime axisStart() const { return m_from; }
    QDateTime axisEnd() const { return m_to; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QList<Gantt::Bar> m_bars;
    QDateTime m_now;
    QDateTime m_from;
    QDateTime m_to;
};

} // namespace Keldora
