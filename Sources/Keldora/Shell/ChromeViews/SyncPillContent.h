#pragma once

#include "KeldoraKit/ConnectivityStatus.h"

#include <QString>

#include <optional>

namespace Keldora {

// What the sync status pill shows for a connectivity state: a text, a symbol and a tint.
struct SyncPillContent {
    enum class Tint { secondary, green, red };

    QString text;
    QString symbol;
    Tint tint = Tint::secondary;

    friend bool operator==(const SyncPillContent &, const SyncPillContent &) = default;
};

// None while online (the pill is hidden); `pending` counts only while offline, a negative count as 0.
std::optional<SyncPillContent> syncPillContent(const KeldoraKit::ConnectivityStatus::State &state, qint64 pending);

} // namespace Keldora
