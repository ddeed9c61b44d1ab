#include "UI/QueuedTasks.h"

#include "UI/ScreenContext.h"

#include <QJsonDocument>

namespace Keldora::UI {

QueuedTasks queuedTasks(const QList<QueuedWrite> &writes)
{
    QueuedTasks queued;
    for (const QueuedWrite &write : writes) {
        const QJsonObject body = QJsonDocument::fromJson(write.body).object();
        if (write.operationID == u"tasks_setStatus")
            queued.statuses[body.value(u"id").toInteger()] = body.value(u"status").toString();
        else if (write.operationID == u"tasks_create")
            queued.made.append(body);
    }
    return queued;
}

} // namespace Keldora::UI
