#include "UI/ActivityItem.h"

#include "KeldoraAPI/Runtime/Codable.h"

namespace Keldora::UI {

ActivityItem ActivityItem::from(const Components::Schemas::ActivityEvent &event)
{
    return {event.id, KeldoraAPI::rawValue(event.kind), event.at, event.title, event.subtitle, event.href};
}

QList<ActivityItem> ActivityItem::unlinked(const QList<Components::Schemas::ActivityEvent> &events)
{
    QList<ActivityItem> items;
    items.reserve(events.size());
    for (const auto &event : events) {
        ActivityItem item = from(event);
        item.href.reset();
        items.append(std::move(item));
    }
    return items;
}

} // namespace Keldora::UI
