#include "News.h"

#include <QDateTime>

namespace Keldora::News {

namespace {
std::optional<QDateTime> instant(const std::optional<QString> &stamp)
{
    if (!stamp)
        return std::nullopt;
    const QDateTime parsed = QDateTime::fromString(*stamp, Qt::ISODateWithMs);
    return parsed.isValid() ? std::optional(parsed) : std::nullopt;
}
} // namespace

bool isUnread(const std::optional<QString> &latestAt, const std::optional<QString> &seenAt)
{
    const auto latest = instant(latestAt);
    if (!latest)
        return false;
    const auto seen = instant(seenAt);
    return !seen || *latest > *seen;
}

} // namespace Keldora::News
