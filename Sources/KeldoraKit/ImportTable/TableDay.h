#pragma once

#include <QDate>
#include <QString>

#include <optional>

namespace KeldoraKit {

// A calendar day as tables write it ("16.08.2025", "16.8.25", "2025-08-16", "16/08/2025", an ISO
// date-time); nothing for any other text or a day the calendar does not have. The stand-in server
// reads imported days with this reader too (the library `KeldoraReaders`).
std::optional<QDate> tableDay(const QString &text);

// For a text of one of those forms whose day the calendar does not have, the German sentence that
// says so ("Den 31.02.2027 gibt es nicht."); nothing for a day that exists or a text of no such form.
std::optional<QString> missingDayText(const QString &text);

} // namespace KeldoraKit
