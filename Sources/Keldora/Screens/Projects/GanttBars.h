#pragma once

#include "Screens/Projects/ProjectRow.h"

#include "KeldoraKit/Meta.h"

#include <QColor>
#include <QDateTime>
#include <QList>

#include <optional>

// The bars of the Gantt chart: one per dated project, from its creation to its event date.
namespace Keldora::Gantt {

struct Bar {
    QDateTime start;
    QDateTime end;
    // "Titel#42": a row of its own for each project, also for equal titles.
    QString category;
    QColor color;
};

// A bar per project of the dated list, in its order: from the earlier of creation and event date to
// the later of the event date and one day after that start; in the stage's colour.
QList<Bar> bars(const QList<ProjectRow> &dated, const std::optional<KeldoraKit::Meta> &meta);
// The axis label of a row: the category without its last "#" and what follows.
QString rowLabel(const QString &category);
// The chart's height: 30 points a bar and 40 more.
int chartHeight(qsizetype bars);
// The months the axis marks, from the month of `first` to the month of `last`, each at its first day.
QList<QDate> months(const QDate &first, const QDate &last);
// Which of the axis labels that start at `starts` (left to right) with their `widths` are drawn:
// each one that ends by `end`, the chart's right edge, and starts at least `gap` after the end of the
// last one drawn, so that none is cut and no two lie on each other however long the range.
QList<qsizetype> spacedLabels(const QList<qreal> &starts, const QList<qreal> &widths, qreal gap, qreal end);

} // namespace Keldora::Gantt
