#pragma once

#include "KeldoraAPI/Schemas/ActivityEvent.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace Keldora::UI {

// One event of a record's history as the activity timeline shows it. `kind` is the wire text of
// the event's kind ("created", "message_out", ...); it picks the symbol and colour.
struct ActivityItem {
    QString id;
    QString kind;
    QDateTime at;
    QString title;
    std::optional<QString> subtitle;
    // Where the event leads; opened in the browser for http and https only.
    std::optional<QString> href;

    static ActivityItem from(const Components::Schemas::ActivityEvent &event);
    // A record's history for a timeline whose entries lead nowhere: every event without its link.
    static QList<ActivityItem> unlinked(const QList<Components::Schemas::ActivityEvent> &events);

    friend bool operator==(const ActivityItem &, const ActivityItem &) = default;
};

} // namespace Keldora::UI
