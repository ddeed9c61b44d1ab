#include "NotificationRules.h"

namespace Keldora::NotificationRules {

QString bellSymbol(const std::optional<Feed> &feed)
{
    return canMarkAllRead(feed) ? QStringLiteral("bell.badge") : QStringLiteral("bell");
}

bool canMarkAllRead(const std::optional<Feed> &feed)
{
    return feed && feed->unreadTotal > 0;
}

QString itemSymbol(const Item &item)
{
    switch (item.kind) {
    case Item::KindPayload::inquiry: return QStringLiteral("sparkles");
    case Item::KindPayload::numbering: return QStringLiteral("exclamationmark.triangle");
    case Item::KindPayload::message: break;
    }
    return QStringLiteral("envelope");
}

QString secondLine(const Item &item)
{
    const QString subtitle = item.subtitle.value_or(QString());
    if (item.kind != Item::KindPayload::inquiry)
        return subtitle;
    const QString inquiry = QStringLiteral("Neue Anfrage");
    return item.subtitle ? inquiry + QStringLiteral(" · ") + subtitle : inquiry;
}

std::optional<qint64> badgeCount(qint64 unreadTotal)
{
    return unreadTotal > 0 ? std::optional(unreadTotal) : std::nullopt;
}

} // namespace Keldora::NotificationRules
