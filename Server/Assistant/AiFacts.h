#pragma once

#include "Caller.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

namespace KeldoraServer {

class Database;

// What the assistant knows of the workspace's records, read in the caller's workspace only.

struct MessageFact {
    qint64 id = 0;
    QString from;
    QString subject;
    QString preview;
    QDateTime at;
};

struct TaskFact {
    qint64 id = 0;
    QString title;
    QString status;
    std::optional<QDateTime> dueAt;
};

struct AppointmentFact {
    QString title;
    QDateTime startsAt; // an all-day appointment's as its calendar date
    QDateTime endsAt; // an all-day appointment's as the calendar date of the day after its last
    bool allDay = false;
};

struct ProjectFact {
    qint64 id = 0;
    QString title;
    QString stageKey;
    QString stageLabel;
    QString stageKind;
    QString categoryLabel;
    std::optional<QDateTime> eventDate;
    std::optional<QString> location;
    std::optional<qint64> priceCents;
    std::optional<QString> inquiryText;
    qint64 contactId = 0;
    QString contactName;
    qint64 incoming = 0;
    qint64 outgoing = 0;
    std::optional<MessageFact> lastIncoming;
    QList<TaskFact> openTasks;
    std::optional<AppointmentFact> nextAppointment;
    QList<QString> notes;
};

struct ContactFact {
    qint64 id = 0;
    QString name;
    std::optional<QString> partner;
    std::optional<QString> email;
    std::optional<QString> phone;
    std::optional<QString> source;
    QList<std::pair<qint64, QString>> projects; // id, "title (stage)"
    qint64 messages = 0;
    std::optional<MessageFact> lastIncoming;
    QList<QString> notes;
};

// Nothing when the record is not one of the caller's workspace.
std::optional<ProjectFact> projectFact(Database &db, const Caller &caller, qint64 id);
std::optional<ContactFact> contactFact(Database &db, const Caller &caller, qint64 id);
// A message of the caller's workspace.
std::optional<MessageFact> messageFact(Database &db, const Caller &caller, qint64 id);
// The signed-in user's name and the studio's.
std::pair<QString, QString> senderNames(Database &db, const Caller &caller);

// The projects and contacts whose title or name the text mentions, in any letter case.
QList<qint64> mentionedProjects(Database &db, const Caller &caller, const QString &text);
QList<qint64> mentionedContacts(Database &db, const Caller &caller, const QString &text);

// "1.234,56 €"; "16.08.2026" and "16.08.2026, 14:00 Uhr" of an instant in the reader's zone
// (`ReaderZone`); "16.08.2026" of a date without a time, never moved by a zone; "16.08.2026" of a
// project's event date, the studio's day of it in every reader's zone.
QString euros(qint64 cents);
QString dayText(const QDateTime &instant);
QString dayAndTime(const QDateTime &instant);
QString calendarDayText(const QDateTime &value);
// The days of an all-day appointment from the calendar date of its first day to that of the day after
// its last: "02.01.2027" of one day, "02.01.–03.01.2027" of two, "31.12.2026–01.01.2027" over a new year.
QString calendarDaysText(const QDateTime &first, const QDateTime &end);
QString eventDayText(const QDateTime &eventDate);
// The first word of a name: "Anna" of "Anna Keller"; a company keeps its whole name.
QString firstName(const QString &name);

} // namespace KeldoraServer
