#include "GanttBars.h"

#include <limits>

#include "Screens/Projects/ProjectLooks.h"

#include <algorithm>

namespace Keldora::Gantt {

QList<Bar> bars(const QList<ProjectRow> &dated, const std::optional<KeldoraKit::Meta> &meta)
{
    QList<Bar> made;
    made.reserve(dated.size());
    for (const ProjectRow &project : dated) {
        if (!project.eventDate)
            continue;
        const QDateTime start = std::min(project.createdAt, *project.eventDate);
        const QDateTime end = std::max(*project.eventDate, start.addSecs(86400));
        made.append({.start = start,
                     .end = end,
                     .category = project.title + QLatin1Char('#') + QString::number(project.id),
                     .color = ProjectLooks::stageColor(meta, project.status)});
    }
    return made;
}

QString rowLabel(const QString &category)
{
    const qsizetype hash = category.lastIndexOf(QLatin1Char('#'));
    return hash < 0 ? category : category.left(hash);
}

int chartHeight(qsizetype bars)
{
    return int(bars) * 30 + 40;
}

QList<QDate> months(const QDate &first, const QDate &last)
{
    QList<QDate> marks;
    for (QDate month(first.year(), first.month(), 1); month <= last; month = month.addMonths(1))
        marks.append(month);
    return marks;
}

QList<qsizetype> spacedLabels(const QList<qreal> &starts, const QList<qreal> &widths, qreal gap, qreal end)
{
    QList<qsizetype> drawn;
    qreal free = -std::numeric_limits<qreal>::infinity();
    for (qsizetype index = 0; index < starts.size() && index < widths.size(); ++index) {
        if (starts.at(index) < free || starts.at(index) + widths.at(index) > end)
            continue;
        drawn.append(index);
        free = starts.at(index) + widths.at(index) + gap;
    }
    return drawn;
}

} // namespace Keldora::Gantt
