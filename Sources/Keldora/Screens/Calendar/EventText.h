#pragma once

#include "KeldoraAPI/Schemas/CalendarEvent.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>

// How the calendar's views draw and describe one event.
namespace Keldora::EventText {

// Grey for an event of a connected calendar, otherwise one colour per kind.
QColor color(const Components::Schemas::CalendarEvent &event);

// "09:00–10:30", the en dash without blanks.
QString timeSpan(const Components::Schemas::CalendarEvent &event);

// A month cell's text of the event on `day` (a local day's start): "Titel" of an all-day one, "09:00 Titel"
// of one begun that day, "27.3., 22:00 Titel" of one begun on a day before.
QString monthEntry(const Components::Schemas::CalendarEvent &event, const QDateTime &day);
// A month cell's entry: "Ganztägig · Titel" or "09:00–10:30 · Titel", then " · Terminkonflikt".
QString entryTooltip(const Components::Schemas::CalendarEvent &event, bool conflict);
// A block of the hour grid: "Titel · 09:00–10:30", then " · Terminkonflikt".
QString blockTooltip(const Components::Schemas::CalendarEvent &event, bool conflict);
// The list card's second line: date, "Ganztägig" or the times, place and contact, joined by " · ".
QString listDetail(const Components::Schemas::CalendarEvent &event);

// The list's events that have not ended by `now`, by start (ties in the given order), under one
// heading per month ("MAI 2025"); an all-day event from the start of its first local day to the end
// of its last.
struct MonthGroup {
    QString heading;
    QList<Components::Schemas::CalendarEvent> events;
};
QList<MonthGroup> upcomingByMonth(const QList<Components::Schemas::CalendarEvent> &events, const QDateTime &now);

} // namespace Keldora::EventText
