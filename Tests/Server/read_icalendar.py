"""Reads an iCalendar file from standard input with the icalendar package (a reader of its own) and
prints its events as JSON: uid, summary, location, description, start and end as ISO texts, and
whether the start is a whole day."""
import datetime
import json
import sys

import icalendar

calendar = icalendar.Calendar.from_ical(sys.stdin.buffer.read())
events = []
for event in calendar.walk("VEVENT"):
    start = event.decoded("DTSTART")
    end = event.decoded("DTEND")
    events.append({
        "uid": str(event.get("UID")),
        "stamp": event.decoded("DTSTAMP").isoformat(),
        "summary": str(event.get("SUMMARY", "")),
        "location": str(event.get("LOCATION", "")),
        "description": str(event.get("DESCRIPTION", "")),
        "start": start.isoformat(),
        "end": end.isoformat(),
        "allDay": not isinstance(start, datetime.datetime),
    })
print(json.dumps({"name": str(calendar.get("X-WR-CALNAME", "")), "events": events}))
