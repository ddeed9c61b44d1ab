#pragma once

#include <QDateTime>
#include <QList>
#include <QString>

#include <map>
#include <optional>

namespace Keldora::UI {

struct QueuedWrite;

// A task queued to be made, as it will be sent, with the id it stands in with until the server has
// it: below zero, counting the tasks queued to be made, so that it stays while the server's tasks
// come and go.
struct QueuedTask {
    qint64 standInId = 0;
    QString title;
    std::optional<QDateTime> dueAt;
    std::optional<qint64> projectId;
};

// What the offline queue holds for tasks: the latest queued status of each task by task id, and the
// tasks queued to be made, oldest first. Every screen that lists tasks shows them through it.
struct QueuedTasks {
    std::map<qint64, QString> statuses;
    QList<QueuedTask> made;

    // The status a task will have once the queue is sent; none where the queue holds none for it.
    std::optional<QString> status(qint64 id) const;
    // The tasks queued to be made for the project `projectId`.
    QList<QueuedTask> madeFor(qint64 projectId) const;
};

QueuedTasks queuedTasks(const QList<QueuedWrite> &writes);

} // namespace Keldora::UI
