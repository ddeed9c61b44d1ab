#pragma once

#include <QCoroTask>
#include <QDateTime>
#include <QList>
#include <QString>

#include <optional>

class Client;

namespace Operations::TasksCreate {
struct InputBody;
}
namespace Operations::TasksUpdate {
struct InputBody;
}

namespace Keldora {

// A task shown somewhere that the task sheet edits.
struct TaskEditDraft {
    qint64 id{};
    QString title;
    std::optional<QDateTime> dueAt;
    std::optional<qint64> projectId;
    std::optional<qint64> assigneeId;
    QString projectTitle; // empty when the opener does not know it
};

struct ProjectChoice {
    qint64 id{};
    QString title;
};

// What the task sheet holds: its inputs from the opener and the values being edited.
struct TaskDraft {
    std::optional<qint64> fixedProject; // opened from a project's page
    std::optional<TaskEditDraft> editing;
    QList<ProjectChoice> projects;

    std::optional<qint64> chosenProject;
    QString title;
    bool hasDue = false;
    QDateTime due = QDateTime::currentDateTime();
    std::optional<qint64> assignee;

    // A sheet for a new task or for `editing`, its values taken from it.
    static TaskDraft make(std::optional<qint64> fixedProject, std::optional<TaskEditDraft> editing,
                          QList<ProjectChoice> projects);

    // A title besides spaces and tabs.
    bool canSave() const;
    // Whether the values being edited differ from those of `start` (the projects offered aside).
    bool editedSince(const TaskDraft &start) const;
    // Projects to pick from, unless a new task belongs to the fixed project.
    bool showsProjectPicker() const;
    // The project picker's entry for a task's project that is not among `projects`.
    QString unlistedProjectText() const;
    std::optional<QString> dueText() const;

    Operations::TasksCreate::InputBody createBody() const;
    Operations::TasksUpdate::InputBody updateBody() const;
};

QCoro::Task<> saveTask(Client &api, TaskDraft draft);

} // namespace Keldora
