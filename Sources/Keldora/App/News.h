#pragma once

#include <QString>

#include <optional>

namespace Keldora::News {

// Whether the product news hold something unread: never without a latest stamp; always with one and
// no seen stamp; otherwise whether the latest instant comes after the seen one. Stamps are ISO 8601
// texts (fractions allowed); a text that is no stamp counts as absent.
bool isUnread(const std::optional<QString> &latestAt, const std::optional<QString> &seenAt);

} // namespace Keldora::News
