#pragma once

#include "KeldoraAPI/Runtime/CodingBasics.h"
#include "KeldoraAPI/Schemas/NewsItem.h"

#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

#include <exception>
#include <optional>

// How this client reads the product-news feed: its own platform, the platforms' display names, the
// feed's time stamps, what counts as unread or new, an item's version badges and platform line, and
// which failure means that a server has no news at all. Pure functions; none fails.
namespace KeldoraKit::News {

struct PlatformLabel {
    QString id;
    QString label;
};

// The platform this client names in its feed and status calls, the value the server filters on.
QString platform();
// The platform as the request enumeration `E` of a news operation.
template <class E>
E platformValue()
{
    return KeldoraAPI::fromRawValue<E>(platform()).value();
}

// The five platforms in their fixed order: web, ios, android, mac, windows.
const QList<PlatformLabel> &platformLabels();
// The display name of a platform; an identifier outside the table (compared case-sensitively) is
// returned as it is.
QString label(const QString &platform);

// The instant of an ISO 8601 stamp: date, "T", hours, minutes and seconds with a fraction (a zone
// designator may follow; without one the clock time is UTC), or without a fraction followed by "Z"
// or a numeric offset. Anything else, an empty text and none give none.
std::optional<QDateTime> date(const std::optional<QString> &stamp);

// Whether the feed holds something unread: never without a readable latest stamp; always with one
// and no readable seen stamp; otherwise whether the latest instant comes after the seen one.
bool isUnread(const std::optional<QString> &latestAt, const std::optional<QString> &seenAt);
// Whether an item is new to the user: every item while nothing was seen; otherwise an item whose
// readable date comes strictly after the seen instant.
bool isNew(const QString &date, const std::optional<QString> &seenAt);

// One badge ("Mac 1.4.0") per entry of a version map: this client's platform first, then the other
// known platforms in their order, then the remaining keys sorted, shown as they are.
QStringList versionBadges(const QMap<QString, QString> &versions);
// The platforms' names joined with ", " in the given order; none for an empty list or when the
// item has version badges.
std::optional<QString> platformSummary(const QStringList &platforms, const QMap<QString, QString> &versions);

// The same two rules read off a feed item.
QStringList versionBadges(const Components::Schemas::NewsItem &item);
std::optional<QString> platformSummary(const Components::Schemas::NewsItem &item);

// Whether a failed feed call means that the server offers no news: an API error 404 "not_found".
bool isUnsupported(std::exception_ptr error);

} // namespace KeldoraKit::News
