#pragma once

#include "UI/ActivityItem.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QStringView>
#include <QUrl>

class QPalette;

// How the activity timeline arranges and marks a record's events, without any widget.
namespace Keldora::UI::ActivityTimeline {

// The colours that mark the kinds of events.
enum class Tint { keldora, blue, purple, green, orange, indigo, pink, secondary };

struct Style {
    QString symbol;
    Tint tint;

    friend bool operator==(const Style &, const Style &) = default;
};

struct Group {
    QString heading;
    QList<ActivityItem> items;
};

// The day of `at` in the system's time zone, in German: "5. März 2025".
QString dayHeading(const QDateTime &at);

// The events under day headings, in their order: an event joins the group before it when both
// have the same heading, otherwise it starts a new one. Nothing is sorted, so one day may head
// several groups.
QList<Group> groups(const QList<ActivityItem> &events);

// The symbol and colour of a kind, by its exact text; every unknown kind (and "note") is
// "note.text" in the secondary colour.
Style style(QStringView kind);

// The colour of a tint in a palette: the brand colour, a fixed standard colour, or the palette's
// secondary text colour.
QColor color(Tint tint, const QPalette &palette);

// The address an event's link opens in the browser: http and https with a host only.
std::optional<QUrl> linkAddress(const std::optional<QString> &href);

} // namespace Keldora::UI::ActivityTimeline
