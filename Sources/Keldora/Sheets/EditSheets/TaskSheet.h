#pragma once

#include "Sheets/ChosenRecord.h"
#include "Sheets/EditSheets/TaskDraft.h"
#include "Sheets/SheetForm.h"
#include "UI/ClockField.h"

#include <QPointer>

#include <optional>
#include <QSet>

class QCheckBox;
class QComboBox;
class QDateTimeEdit;
class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace Keldora {

class SessionContext;

// Creates a task ("Neue Aufgabe") or changes one ("Aufgabe bearbeiten"): title, project, due time
// and the responsible member. While it is open it follows the workspace's board, whoever opened it:
// the projects it offers, and whether the task it edits is still there.
class TaskSheet : public SheetForm {
    Q_OBJECT

public:
    TaskSheet(SessionContext &model, TaskDraft draft, QWidget *parent = nullptr);

    const TaskDraft &draft() const { return m_draft; }
    QPlainTextEdit *titleField() const { return m_title; }
    QComboBox *projectPicker() const { return m_project; }
    QCheckBox *dueToggle() const { return m_hasDue; }
    QDateTimeEdit *dueField() const { return m_due; }
    QComboBox *assigneePicker() const { return m_assignee; }

private:
    void readFields();
    // Reads the board again after a change of tasks or projects, wherever the sheet was opened from.
    QCoro::Task<> followBoard();
    // Follows the board read again: its projects from now on. The board lists every task: one edited
    // that it no longer holds went (`showsRecord`). A project chosen that it no longer lists stays
    // chosen until the source of removed records learns whether it went.
    void follow(const QList<ProjectChoice> &projects, const QSet<qint64> &tasks);
    // The project chosen went: it is offered no longer, and the sheet says so.
    void dropProject(qint64 id);

    QPointer<SessionContext> m_model;
    TaskDraft m_draft;
    QPlainTextEdit *m_title;
    QComboBox *m_project = nullptr;
    std::optional<ChosenRecord> m_projectFollowed;
    UI::KeptNotice *m_projectGone = nullptr;
    QCheckBox *m_hasDue;
    QDateTimeEdit *m_due;
    UI::ClockField m_dueClock;
    UI::KeptNotice *m_dueRefusal = nullptr;
    QComboBox *m_assignee;
    quint64 m_boardsAsked = 0; // only the last board asked for is followed
};

// The task sheet, opened over `parent`: `fixedProject` from a project's page, `editing` for a task
// shown there, `projects` to pick from (may be empty).
QDialog *openTaskSheet(SessionContext &model, std::optional<qint64> fixedProject, std::optional<TaskEditDraft> editing,
                       QList<ProjectChoice> projects, QWidget *parent);

// The small pencil button of a task row ("Aufgabe bearbeiten").
QPushButton *taskEditButton(QWidget *parent);

} // namespace Keldora
