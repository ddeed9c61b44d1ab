#pragma once

#include <QString>

namespace KeldoraServer {

class Database;

// The workspace's connected calendars are rows of calendar_feeds by kind: subscribed feeds ("ics"),
// the CalDAV account ("caldav") and the Google and Outlook connections ("google_cal", "outlook_cal").
// Their events are appointments of source "extern", read-only in the calendar and counted in its
// overlaps. Nothing is fetched: synchronising gives a calendar the simulated events its peer would
// send.

// The row of a connected calendar of `kind` other than "ics", made when it does not exist yet.
qint64 connectedCalendar(Database &db, qint64 tenantId, const char *kind, const QString &name, const QString &url);
// Removes a connected calendar of `kind` other than "ics" with its events.
void disconnectCalendar(Database &db, qint64 tenantId, const char *kind);
// Replaces the calendar's events with those its simulated peer holds now and stamps the sync.
void synchroniseCalendar(Database &db, qint64 tenantId, qint64 feedId);
// Removes the calendar's events, as while it is switched off.
void clearCalendarEvents(Database &db, qint64 feedId);

} // namespace KeldoraServer
