#pragma once

#include "KeldoraAPI/Runtime/JSONValue.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QTime>

#include <optional>

namespace Components::Schemas {
struct Availability;
}

namespace Keldora {

// A bookable window of one weekday, held as times of day: no calendar day, so a day on which the
// clocks change keeps the window as typed.
struct TimeWindow {
    QTime start;
    QTime end;

    bool operator==(const TimeWindow &) const = default;
};

// One weekly availability as its sheet edits it: the standard one, or a booking type's own.
struct AvailabilityDraft {
    std::optional<qint64> typeId; // none: the standard availability
    bool own = true;
    QMap<QString, QList<TimeWindow>> days; // weekday key ("1" Monday … "0" Sunday) to its windows
    QString lead;
    QString ahead;
    QString step;

    AvailabilityDraft(std::optional<qint64> typeId, const Components::Schemas::Availability &initial, bool own);

    // The same availability to store: a day without a window is one left out, and a booking type
    // that follows the standard holds nothing of its own, so an edit taken back is no change.
    bool operator==(const AvailabilityDraft &other) const;

    // The weekdays in the order shown: key and German name, Monday first, Sunday last.
    static const QList<std::pair<QString, QString>> &weekdays();
    // A time from "HH:MM": the numbers among the colon-separated pieces, hour 9 and minute 0 when
    // missing; the current time of day (to the minute) when they make no valid time.
    static QTime timeOfDay(const QString &text);
    static QString text(QTime time);

    // A day switched on starts with 09:00–17:00; switched off it has no window.
    void setDayOn(const QString &key, bool on);
    // Adds 18:00–20:00 after the day's windows.
    void addWindow(const QString &key);
    // Removes the day's window at `index`; out of range changes nothing.
    void removeWindow(const QString &key, qsizetype index);

    // The availability sent: days without a window left out, the lead time 0 when unreadable, the
    // days ahead at least 1 (30 when unreadable), the grid at least 5 minutes (30 when unreadable).
    KeldoraAPI::JSONValue availability() const;
    // The name of the raw operation and its body: the standard one, or {id, availability} of a
    // booking type (null when it follows the standard).
    QString operation() const;
    KeldoraAPI::JSONValue body() const;
};

} // namespace Keldora
