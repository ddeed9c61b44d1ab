#pragma once

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>

#include <variant>

namespace KeldoraServer::ICalendar {

// One event of a calendar: an instant span, or whole days from `start` up to (not including) `end`.
struct Event {
    QString uid;
    QDateTime stamp; // when the event last changed
    std::variant<std::pair<QDateTime, QDateTime>, std::pair<QDate, QDate>> span;
    QString summary;
    QString location; // none when empty
    QString description; // none when empty
};

// A calendar object as RFC 5545 writes it: CRLF after every line, lines folded at 75 octets (never
// inside a UTF-8 sequence), texts escaped, instants in UTC, every event with its UID and DTSTAMP.
QByteArray calendar(const QString &name, const QList<Event> &events);

// A text value with backslash, semicolon, comma and line breaks escaped.
QString escapedText(const QString &text);
// One content line folded into lines of at most 75 octets, each but the first starting with a space;
// every line ends in CRLF.
QByteArray folded(const QByteArray &line);

} // namespace KeldoraServer::ICalendar
