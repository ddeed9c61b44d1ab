#pragma once

#include "Screens/Projects/ProjectRow.h"

#include "KeldoraKit/Meta.h"

#include <QColor>
#include <QList>

#include <optional>

// What the workspace's catalogue says of a project's stage and category: labels, colours and the
// board's columns. Without the catalogue (not loaded yet) every lookup finds nothing.
namespace Keldora::ProjectLooks {

using Meta = std::optional<KeldoraKit::Meta>;

// The colour of stages and categories on the board, the timeline and the chart when none is known.
inline constexpr QStringView fallbackColor = u"#6366f1";
// The stage dot of the list when the stage is not known.
inline constexpr QStringView listFallbackColor = u"#999999";

// The colour of the project's stage, or `fallback` when no stage has that key.
QColor stageColor(const Meta &meta, const QString &status, QStringView fallback = fallbackColor);
// The stage's label, or the raw key when no stage has it.
QString stageLabel(const Meta &meta, const QString &status);
// The first category with that key.
std::optional<KeldoraKit::Meta::Category> category(const Meta &meta, const QString &key);
// The category's label, or the raw key when no category has it.
QString categoryText(const Meta &meta, const QString &key);
// The category's colour, the fallback when there is no such category.
QColor categoryColor(const Meta &meta, const QString &key);

// The board's columns: the stages shown in the pipeline, by position; equal positions keep the
// catalogue's order.
QList<KeldoraKit::Meta::Stage> visibleStages(const Meta &meta);
// How many projects stand on no column: a hidden stage or no stage at all.
qsizetype outsideColumns(const QList<ProjectRow> &projects, const QList<KeldoraKit::Meta::Stage> &columns);

} // namespace Keldora::ProjectLooks
