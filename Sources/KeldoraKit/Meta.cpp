#include "Meta.h"

#include "KeldoraAPI/Runtime/Codable.h"

#include <algorithm>

namespace KeldoraKit {

Meta Meta::fromJson(QByteArrayView json)
{
    return KeldoraAPI::decodeJson<Meta>(json);
}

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
