#include "UI/QueuedTasks.h"

#include "UI/Format.h"
#include "UI/ScreenContext.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace Keldora::UI {

std::optional<QString> QueuedTasks::status(qint64 id) const
{
    const auto found = statuses.find(id);
    return found == statuses.end() ? std::nullopt : std::optional(found->second);
}

QList<QueuedTask> QueuedTasks::madeFor(qint64 projectId) const
{
    QList<QueuedTask> tasks;
    for (const QueuedTask &task : made) {
        if (task.projectId == projectId)
            tasks.append(task);
    }
    return tasks;
}

QueuedTasks queuedTasks(const QList<QueuedWrite> &writes)
{
    QueuedTasks queued;
    for (const QueuedWrite &write : writes) {
        const QJsonObject body = QJsonDocument::fromJson(write.body).object();
        if (write.operationID == u"tasks_setStatus") {
            queued.statuses[body.value(u"id").toInteger()] = body.value(u"status").toString();
        } else if (write.operationID == u"tasks_create") {
            QueuedTask task{.standInId = -1 - queued.made.size(),
                            .title = body.value(u"title").toString(),
                            .dueAt = Format::instant(body.value(u"dueAt").toString())};
            if (body.contains(u"projectId"))
                task.projectId = body.value(u"projectId").toInteger();
            queued.made.append(std::move(task));
        }
    }
    return queued;
}

} // namespace Keldora::UI
