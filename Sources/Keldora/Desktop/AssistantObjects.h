#pragma once

#include "Desktop/DesktopHost.h"

#include <QDBusContext>
#include <QObject>
#include <QVariantMap>

// The calendar, the tasks and the project notes for the desktop's assistants on the session bus. Each
// record travels as a map with its fields' names; deleting asks the user in the program's window first.
namespace Keldora::Desktop {

class CalendarObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "de.keldora.Keldora.Calendar")

public:
    static inline const QString path = QStringLiteral("/de/keldora/Keldora/Calendar");
    explicit CalendarObject(const DesktopHost &host, QObject *parent = nullptr);

public Q_SLOTS:
    // The one calendar, "keldora", that holds every event.
    QList<QVariantMap> Calendars();
    // The values of the records' and arguments' fields with their German titles.
    QVariantMap Vocabulary();
    QList<QVariantMap> Events(const QStringList &ids);
    QList<QVariantMap> EventsMatching(const QString &text);
    QList<QVariantMap> SuggestedEvents();
    QList<QVariantMap> Attendees(const QStringList &ids);
    QList<QVariantMap> AttendeesMatching(const QString &text);
    QVariantMap CreateEvent(const QVariantMap &event);
    QVariantMap UpdateEvent(const QString &id, const QVariantMap &changes);
    void DeleteEvent(const QString &id);

private:
    const DesktopHost &m_host;
};

class RemindersObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "de.keldora.Keldora.Reminders")

public:
    static inline const QString path = QStringLiteral("/de/keldora/Keldora/Reminders");
    explicit RemindersObject(const DesktopHost &host, QObject *parent = nullptr);

public Q_SLOTS:
    // The one task list, "keldora", that holds every task.
    QList<QVariantMap> Lists();
    QList<QVariantMap> Reminders(const QList<qlonglong> &ids);
    QList<QVariantMap> RemindersMatching(const QString &text);
    QList<QVariantMap> SuggestedReminders();
    // {"title", "dueDate"}; the answer is the new task, or {"queued": text} while the server is away.
    QVariantMap CreateReminder(const QVariantMap &reminder);
    QVariantMap UpdateReminder(qlonglong id, const QVariantMap &changes);
    void DeleteReminders(const QList<qlonglong> &ids);

private:
    const DesktopHost &m_host;
};

class NotesObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "de.keldora.Keldora.Notes")

public:
    static inline const QString path = QStringLiteral("/de/keldora/Keldora/Notes");
    explicit NotesObject(const DesktopHost &host, QObject *parent = nullptr);

public Q_SLOTS:
    // The one notes account, "keldora", whose folders are the projects.
    QList<QVariantMap> Accounts();
    QList<QVariantMap> Notes(const QStringList &ids);
    QList<QVariantMap> NotesMatching(const QString &text);
    QList<QVariantMap> SuggestedNotes();
    QList<QVariantMap> Folders(const QString &text);
    // {"name", "content", "isPinned", "folder"}; the answer is the new note, or {"queued": text}.
    QVariantMap CreateNote(const QVariantMap &note);
    QVariantMap UpdateNote(const QString &id, const QVariantMap &changes);
    QVariantMap AppendToNote(const QString &id, const QString &content);

private:
    const DesktopHost &m_host;
};

class MailObject : public QObject, protected QDBusContext {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "de.keldora.Keldora.Mail")

public:
    static inline const QString path = QStringLiteral("/de/keldora/Keldora/Mail");
    explicit MailObject(const DesktopHost &host, QObject *parent = nullptr);

public Q_SLOTS:
    QVariantMap Account();
    // The inbox ("inbox", "Eingang") and the sent mail ("sent", "Gesendet").
    QList<QVariantMap> Mailboxes();
    QList<QVariantMap> Messages(const QList<qlonglong> &ids);
    QList<QVariantMap> MessagesMatching(const QString &text);
    QList<QVariantMap> SuggestedMessages();
    void OpenMail(qlonglong id);
    // {"body", "subject"}; asks the user in the program's window, naming the recipient, before it sends.
    void ReplyToMail(qlonglong id, const QVariantMap &reply);

private:
    const DesktopHost &m_host;
};

} // namespace Keldora::Desktop
