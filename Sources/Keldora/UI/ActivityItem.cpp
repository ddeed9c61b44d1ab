#include "UI/ActivityItem.h"

#include "KeldoraAPI/Runtime/Codable.h"

namespace Keldora::UI {

ActivityItem ActivityItem::from(const Components::Schemas::ActivityEvent &event)
{
    return {event.id, KeldoraAPI::rawValue(event.kind), event.at, event.title, event.subtitle, event.href};
}

} // namespace Keldora::UI
