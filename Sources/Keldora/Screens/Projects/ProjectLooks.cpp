#include "ProjectLooks.h"

#include "UI/Color.h"

#include <QSet>

#include <algorithm>

namespace Keldora::ProjectLooks {

QColor stageColor(const Meta &meta, const QString &status, QStringView fallback)
{
    const auto stage = meta ? meta->stage(status) : std::nullopt;
    return UI::Color::fromHex(stage ? QStringView(stage->color) : fallback);
}

QString stageLabel(const Meta &meta, const QString &status)
{
    const auto stage = meta ? meta->stage(status) : std::nullopt;
    return stage ? stage->label : status;
}

std::optional<KeldoraKit::Meta::Category> category(const Meta &meta, const QString &key)
{
    if (!meta)
        return std::nullopt;
    const auto found = std::find_if(meta->categories.cbegin(), meta->categories.cend(),
                                    [&](const KeldoraKit::Meta::Category &category) { return category.key == key; });
    return found == meta->categories.cend() ? std::nullopt : std::optional(*found);
}

QString categoryText(const Meta &meta, const QString &key)
{
    const auto found = category(meta, key);
    return found ? found->label : key;
}

QColor categoryColor(const Meta &meta, const QString &key)
{
    const auto found = category(meta, key);
    return UI::Color::fromHex(found ? QStringView(found->color) : fallbackColor);
}

QList<KeldoraKit::Meta::Stage> visibleStages(const Meta &meta)
{
    QList<KeldoraKit::Meta::Stage> stages;
    if (!meta)
        return stages;
    std::copy_if(meta->stages.cbegin(), meta->stages.cend(), std::back_inserter(stages),
                 [](const KeldoraKit::Meta::Stage &stage) { return stage.showInPipeline; });
    std::stable_sort(stages.begin(), stages.end(),
                     [](const auto &a, const auto &b) { return a.position < b.position; });
    return stages;
}

qsizetype outsideColumns(const QList<ProjectRow> &projects, const QList<KeldoraKit::Meta::Stage> &columns)
{
    QSet<QString> keys;
    for (const auto &stage : columns)
        keys.insert(stage.key);
    return std::count_if(projects.cbegin(), projects.cend(),
                         [&](const ProjectRow &project) { return !keys.contains(project.status); });
}

} // namespace Keldora::ProjectLooks
