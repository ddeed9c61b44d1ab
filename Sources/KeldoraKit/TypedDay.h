#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace KeldoraKit {

// What a typed text of a date field names: its day, or the German sentence why it names none.
struct TypedDay {
    QDate day;
    QString failure;
};

// A day as people type it into a date field, read whole: the forms tables write (`tableDay`:
// "1.2.27", "01.02.2027", "2027-02-01") and the digits of day, month and year alone ("01022027",
// "010227"). A day the calendar does not have is named ("Den 31.02.2027 gibt es nicht."), never
// replaced by a neighbour.
TypedDay typedDay(const QString &text);

// What a typed text of a time field names: its clock time, or the German sentence why it names none.
struct TypedTime {
    QTime time;
    QString failure;
};

// A clock time as people type it, read whole: hours and minutes after ":" or "." ("8:30", "14.30"), or
// the hour alone ("14", "14 Uhr"), with or without "Uhr". A time the clock does not have ("24:00",
// "9:60") is named, never replaced by a neighbour.
TypedTime typedTime(const QString &text);

// What a typed text of a field for a day and a clock time names.
struct TypedMoment {
    QDate day;
    QTime time;
    QString failure;
};

// A day followed by a clock time ("15.06.2027 14:30", "1.2.27 9:05 Uhr", and as the program writes a
// moment, "2.1.2027, 10:00"); without a time the day keeps `time`. Typed times have no seconds.
TypedMoment typedMoment(const QString &text, QTime time);

} // namespace KeldoraKit
