#include "Meta.h"

#include <algorithm>

namespace KeldoraKit {

std::optional<Meta::Stage> Meta::stage(const QString &key) const
{
    const auto it = std::find_if(stages.cbegin(), stages.cend(), [&](const Stage &stage) { return stage.key == key; });
    return it == stages.cend() ? std::nullopt : std::optional(*it);
}

QString Meta::categoryLabel(const QString &key) const
{
    const auto it = std::find_if(categories.cbegin(), categories.cend(),
                                 [&](const Category &category) { return category.key == key; });
    return it == categories.cend() ? key : it->label;
}

} // namespace KeldoraKit
