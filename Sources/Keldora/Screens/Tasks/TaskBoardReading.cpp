#include "TaskBoardReading.h"

namespace Keldora {

TaskBoard taskBoard(const TasksBoardResult &board, const QDateTime &now)
{
    TaskBoard result;
    const QMap<QString, QString> &labels = board.categoryLabels.additionalProperties;
    for (const auto &task : board.tasks) {
        TaskLine line{.id = task.id,
                      .title = task.title,
                      .done = task.done,
                      .status = KeldoraAPI::rawValue(task.status),
                      .due = task.dueAt,
                      .overdue = task.dueAt && *task.dueAt < now && !task.done,
                      .assigneeId = task.assigneeId};
        if (task.project) {
            line.category = labels.value(task.project->category, task.project->category);
            line.projectId = task.project->id;
            line.projectTitle = task.project->title;
            if (const auto &contact = task.project->contact) {
                line.tags = contact->tags;
                line.contactId = contact->id;
                line.contactName = contact->name;
            }
        }
        if (task.dependsOn && !task.dependsOn->done)
            line.blockedBy = task.dependsOn->title;
        result.lines.append(std::move(line));
    }
    for (const auto &member : board.members)
        result.members.append({member.id, member.name});
    for (const auto &project : board.projects)
        result.projects.append({project.id, project.title});
    return result;
}

} // namespace Keldora
