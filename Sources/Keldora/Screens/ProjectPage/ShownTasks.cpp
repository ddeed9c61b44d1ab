#include "ShownTasks.h"

#include "UI/QueuedTasks.h"
#include "UI/ScreenContext.h"

namespace Keldora {

QList<ShownTask> shownTasks(const UI::ScreenContext &context, const ProjectPage &page)
{
    const UI::QueuedTasks queued = UI::queuedTasks(context.queuedWrites());
    QList<ShownTask> shown;
    for (const auto &task : page.project.tasks) {
        ShownTask row{.task = task};
        if (const std::optional<QString> status = queued.status(task.id)) {
            row.task.done = *status == u"erledigt";
            row.waiting = true;
        }
        shown.append(std::move(row));
    }
    for (const UI::QueuedTask &task : queued.madeFor(page.project.id)) {
        ShownTask row{.waiting = true, .queuedNew = true};
        row.task.id = task.standInId;
        row.task.title = task.title;
        row.task.dueAt = task.dueAt;
        shown.append(std::move(row));
    }
    return shown;
}

} // namespace Keldora
