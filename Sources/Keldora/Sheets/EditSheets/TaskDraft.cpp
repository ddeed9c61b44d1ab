#include "TaskDraft.h"

#include "UI/PlainText.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Tasks/TasksCreate.h"
#include "KeldoraAPI/Operations/Tasks/TasksUpdate.h"
#include "KeldoraKit/CalendarMath.h"

namespace Keldora {

TaskDraft TaskDraft::make(std::optional<qint64> fixedProject, std::optional<TaskEditDraft> editing,
                          QList<ProjectChoice> projects)
{
    TaskDraft draft;
    draft.fixedProject = fixedProject;
    draft.projects = std::move(projects);
    if (editing) {
        draft.title = editing->title;
        draft.chosenProject = editing->projectId;
        draft.assignee = editing->assigneeId;
        if (editing->dueAt) {
            draft.hasDue = true;
            draft.due = *editing->dueAt;
        }
    }
    draft.editing = std::move(editing);
    return draft;
}

bool TaskDraft::canSave() const
{
    return !UI::trimmedSpacesAndTabs(title).isEmpty();
}

bool TaskDraft::editedSince(const TaskDraft &start) const
{
    return chosenProject != start.chosenProject || title != start.title || hasDue != start.hasDue
        || (hasDue && due != start.due) || assignee != start.assignee;
}

bool TaskDraft::showsProjectPicker() const
{
    return !projects.isEmpty() && (!fixedProject || editing);
}

QString TaskDraft::unlistedProjectText() const
{
    return editing && !editing->projectTitle.isEmpty() ? editing->projectTitle : QStringLiteral("Bisheriges Projekt");
}

std::optional<QString> TaskDraft::dueText() const
{
    return hasDue ? std::optional(KeldoraKit::CalendarMath::instantText(due)) : std::nullopt;
}

Operations::TasksCreate::InputBody TaskDraft::createBody() const
{
    return {{.title = title,
             .dueAt = dueText(),
             .projectId = fixedProject ? fixedProject : chosenProject,
             .assigneeId = assignee}};
}

Operations::TasksUpdate::InputBody TaskDraft::updateBody() const
{
    return {{.id = editing ? editing->id : 0,
             .title = title,
             .dueAt = dueText(),
             .projectId = chosenProject,
             .assigneeId = assignee}};
}

QCoro::Task<> saveTask(Client &api, TaskDraft draft)
{
    if (draft.editing) {
        Operations::TasksUpdate::Input input;
        input.body = draft.updateBody();
        auto updating = api.tasksUpdate(std::move(input));
        const auto output = co_await std::move(updating);
        output.ok();
        co_return;
    }
    Operations::TasksCreate::Input input;
    input.body = draft.createBody();
    auto creating = api.tasksCreate(std::move(input));
    const auto output = co_await std::move(creating);
    output.ok();
}

} // namespace Keldora
