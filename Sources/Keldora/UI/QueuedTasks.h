#pragma once

#include <QJsonObject>
#include <QList>
#include <QString>

#include <map>

namespace Keldora::UI {

struct QueuedWrite;

// What the offline queue holds for tasks: the latest queued status of each task by task id, and the
// tasks queued to be made, each as the body it will be sent with, oldest first.
struct QueuedTasks {
    std::map<qint64, QString> statuses;
    QList<QJsonObject> made;
};

QueuedTasks queuedTasks(const QList<QueuedWrite> &writes);

} // namespace Keldora::UI
