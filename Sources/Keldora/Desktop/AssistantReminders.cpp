#include "Desktop/AssistantReminders.h"

#include "ApplicationModel/AppModel.h"
#include "Desktop/EntityQueries.h"
#include "Desktop/IntentFrame.h"
#include "Desktop/RecordReading.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Tasks.h"
#include "KeldoraKit/CalendarMath.h"
#include "KeldoraKit/ConnectivityStatus.h"

#include <algorithm>

namespace Keldora::Desktop::AssistantReminders {
namespace {

template <class BoardTask>
ReminderRecord reminderRecord(const BoardTask &task)
{
    const std::optional<QString> projectTitle = task.project ? std::optional(task.project->title) : std::nullopt;
    return {.id = task.id,
            .title = task.title,
            .note = projectTitle ? QStringLiteral("Projekt: ") + *projectTitle : QString(),
            .dueDate = task.dueAt,
            .isCompleted = task.done,
            .creationDate = task.createdAt,
            .completionDate = task.doneAt,
            .projectId = task.projectId,
            .projectTitle = projectTitle};
}

} // namespace

RecordDisplay ReminderRecord::display() const
{
    return {title, projectTitle.value_or(QString()),
            isCompleted ? QStringLiteral("checkbox-checked-symbolic") : QStringLiteral("checkbox-symbolic")};
}

std::optional<QString> dueString(const std::optional<QDateTime> &due)
{
    if (!due || !due->isValid())
        return std::nullopt;
    return KeldoraKit::CalendarMath::instantText(*due);
}

QCoro::Task<QList<ReminderRecord>> reminders(SessionContext &model, bool includeDone)
{
    QList<ReminderRecord> records;
    for (const auto &task : co_await boardTasks(model, includeDone))
        records.append(reminderRecord(task));
    co_return records;
}

QCoro::Task<std::optional<ReminderRecord>> reminder(SessionContext &model, qint64 id)
{
    const auto records = co_await reminders(model, true);
    const auto found = std::ranges::find(records, id, &ReminderRecord::id);
    co_return found != records.end() ? std::optional(*found) : std::nullopt;
}

QCoro::Task<QList<ReminderRecord>> remindersFor(SessionContext &model, QList<qint64> ids)
{
    auto records = co_await reminders(model, true);
    records.removeIf([&ids](const ReminderRecord &record) { return !ids.contains(record.id); });
    co_return records;
}

QCoro::Task<QList<ReminderRecord>> remindersMatching(SessionContext &model, QString text)
{
    auto records = co_await reminders(model, false);
    records.removeIf([&text](const ReminderRecord &record) {
        return !EntityQueries::containsText(record.title, text)
            && !(record.projectTitle && EntityQueries::containsText(*record.projectTitle, text));
    });
    co_return records;
}

QCoro::Task<QList<ReminderRecord>> suggestedReminders(SessionContext &model)
{
    auto records = co_await reminders(model, false);
    co_return EntityQueries::firstSuggestions(std::move(records));
}

QCoro::Task<CreatedReminder> createReminder(AppModel &model, QString title, std::optional<QDateTime> dueDate)
{
    AppModel *signedIn = &model;
    co_await signedInModel(model);
    const qint64 queuedBefore = signedIn->connectivity().pending();
    auto creating =
        signedIn->api().tasksCreate(Operations::TasksCreate::InputBody{{.title = title, .dueAt = dueString(dueDate)}});
    (co_await std::move(creating)).ok();
    if (signedIn->connectivity().pending() > queuedBefore)
        co_return CreatedReminder{
            std::nullopt, QStringLiteral("Die Aufgabe wird angelegt, sobald der Server wieder erreichbar ist.")};

    // The reply names no id: the newest open task of that title is the new one.
    const QString wanted = title.normalized(QString::NormalizationForm_C);
    std::optional<ReminderRecord> created;
    for (const ReminderRecord &record : co_await reminders(*signedIn, false)) {
        if (record.title.normalized(QString::NormalizationForm_C) == wanted && (!created || record.id > created->id))
            created = record;
    }
    if (!created)
        throw IntentFailure(QStringLiteral("Die Aufgabe wurde angelegt, konnte aber nicht geladen werden."));
    co_return CreatedReminder{created, QString()};
}

QCoro::Task<ReminderRecord> updateReminder(SessionContext &model, ReminderRecord target, ReminderChange change)
{
    SessionContext *signedIn = co_await signedInModel(model);
    if (change.title || change.dueDate) {
        // Without a new due time the task keeps its own, to the second.
        const std::optional<QString> dueAt = dueString(change.dueDate ? change.dueDate : target.dueDate);
        auto updating = signedIn->api().tasksUpdate(
            Operations::TasksUpdate::InputBody{{.id = target.id,
                                                .title = change.title.value_or(target.title),
                                                .dueAt = dueAt,
                                                .projectId = target.projectId}});
        (co_await std::move(updating)).ok();
    }
    if (change.isCompleted && *change.isCompleted != target.isCompleted) {
        using Status = Operations::TasksSetStatus::InputBody::JsonPayload::StatusPayload;
        auto setting = signedIn->api().tasksSetStatus(Operations::TasksSetStatus::InputBody{
            {.id = target.id, .status = *change.isCompleted ? Status::erledigt : Status::offen}});
        (co_await std::move(setting)).ok();
    }
    co_return (co_await reminder(*signedIn, target.id)).value_or(target);
}

QCoro::Task<> deleteReminders(SessionContext &model, QList<ReminderRecord> targets, ConfirmDeletion confirm)
{
    SessionContext *signedIn = co_await signedInModel(model);
    if (!targets.isEmpty() && !confirm(targets))
        throw IntentFailure(QStringLiteral("Es wurde nichts gelöscht."));
    for (const ReminderRecord &target : targets) {
        Operations::TasksDelete::Input input;
        input.body.payload = {.id = target.id};
        auto deleting = signedIn->api().tasksDelete(std::move(input));
        (co_await std::move(deleting)).ok();
    }
}

} // namespace Keldora::Desktop::AssistantReminders
