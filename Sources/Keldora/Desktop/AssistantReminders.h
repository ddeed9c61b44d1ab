#pragma once

#include "Desktop/RecordEntities.h"

#include <QCoroTask>
#include <QList>

#include <functional>
#include <optional>

namespace Keldora {
class AppModel;
class SessionContext;
} // namespace Keldora

// The task board for the desktop's assistants: every task as a reminder of one list, and creating,
// changing and deleting tasks. Only title, due time and completion are acted on.
namespace Keldora::Desktop::AssistantReminders {

struct ReminderRecord {
    qint64 id = 0;
    QString title;
    // "Projekt: " and the project's title; empty without a project.
    QString note;
    std::optional<QDateTime> dueDate;
    bool isCompleted = false;
    QDateTime creationDate;
    std::optional<QDateTime> completionDate;
    std::optional<qint64> projectId;
    std::optional<QString> projectTitle;

    RecordDisplay display() const;
};

// The outcome of creating a task: the task read back, or the note that the write waits in the
// offline queue until the server can be reached.
struct CreatedReminder {
    std::optional<ReminderRecord> reminder;
    QString queuedMessage;
};

struct ReminderChange {
    std::optional<QString> title;
    std::optional<QDateTime> dueDate;
    std::optional<bool> isCompleted;
};

// Asks the user before the tasks are deleted; true to go on.
using ConfirmDeletion = std::function<bool(const QList<ReminderRecord> &reminders)>;

// The due time as the task operations take it: UTC to the second, "Z".
std::optional<QString> dueString(const std::optional<QDateTime> &due);

QCoro::Task<QList<ReminderRecord>> reminders(SessionContext &model, bool includeDone);
QCoro::Task<std::optional<ReminderRecord>> reminder(SessionContext &model, qint64 id);
QCoro::Task<QList<ReminderRecord>> remindersFor(SessionContext &model, QList<qint64> ids);
QCoro::Task<QList<ReminderRecord>> remindersMatching(SessionContext &model, QString text);
QCoro::Task<QList<ReminderRecord>> suggestedReminders(SessionContext &model);

QCoro::Task<CreatedReminder> createReminder(AppModel &model, QString title, std::optional<QDateTime> dueDate);
QCoro::Task<ReminderRecord> updateReminder(SessionContext &model, ReminderRecord target, ReminderChange change);
QCoro::Task<> deleteReminders(SessionContext &model, QList<ReminderRecord> targets, ConfirmDeletion confirm);

} // namespace Keldora::Desktop::AssistantReminders
