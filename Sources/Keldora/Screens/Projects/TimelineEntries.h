#pragma once

#include "Screens/Projects/ProjectRow.h"

#include <QDate>
#include <QList>
#include <QString>

// The projects placed along time: the dated ones by event date, grouped by month for the rail, and
// the undated ones apart.
namespace Keldora::Timeline {

// The projects with an event date, earliest first; equal dates keep the input's order.
QList<ProjectRow> dated(const QList<ProjectRow> &projects);
// The projects without an event date, in the input's order.
QList<ProjectRow> undated(const QList<ProjectRow> &projects);

// One line of the timeline's list.
struct Entry {
    enum class Kind { monthHeading, railRow, undatedHeading, undatedRow };
    Kind kind;
    // The project of a row.
    ProjectRow project;
    // A heading's text: "März 2025", "Ohne Datum · 3".
    QString text;
    // A month heading's month lies before the current month.
    bool past = false;
    // A month heading's month is the current month.
    bool current = false;
    // A rail row is the first or the last of its month (where the rail's line starts and ends).
    bool first = false;
    bool last = false;
};

// The rail (a heading per month that holds projects, ascending, then its projects) followed, when
// there are undated projects, by "Ohne Datum · " and their count with their rows. `today` decides
// the current month, in local time.
QList<Entry> entries(const QList<ProjectRow> &projects, QDate today, bool withRail);

// "März 2025": the stand-alone month name and the year of an event date's day, German.
QString monthText(const QDateTime &eventDate);
// "MO.": the abbreviated German weekday of an event date's day, upper case.
QString weekdayText(const QDateTime &eventDate);

} // namespace Keldora::Timeline
