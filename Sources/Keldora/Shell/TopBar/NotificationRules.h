#pragma once

#include "KeldoraAPI/Schemas/NotificationFeed.h"

#include <QDateTime>
#include <QString>

#include <optional>

// What the notification bell makes of the feed: its symbol, the lines of an entry, the instant of
// an entry and the number on the launcher icon.
namespace Keldora::NotificationRules {

using Feed = Components::Schemas::NotificationFeed;
using Item = Components::Schemas::NotificationFeed::ItemsPayloadPayload;

// "bell.badge" while a loaded feed counts something unread, else "bell".
QString bellSymbol(const std::optional<Feed> &feed);
// Whether "Alle gelesen" has something to do.
bool canMarkAllRead(const std::optional<Feed> &feed);

// "sparkles" for a new inquiry, "exclamationmark.triangle" for a plan invoice the server could not
// number, "envelope" for a message.
QString itemSymbol(const Item &item);
// The line under the title: a message's subtitle or, for a plan invoice not numbered, why (or
// nothing); for an inquiry "Neue Anfrage", followed by " · " and the subtitle when there is one.
QString secondLine(const Item &item);

// The count on the launcher icon: the full number while it is above 0, none (no badge) otherwise.
std::optional<qint64> badgeCount(qint64 unreadTotal);

} // namespace Keldora::NotificationRules
