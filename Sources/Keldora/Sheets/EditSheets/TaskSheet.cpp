#include "TaskSheet.h"

#include "ApplicationModel/SessionContext.h"
#include "Sheets/IdPicker.h"
#include "Sheets/SheetSave.h"
#include "UI/AppSymbol.h"
#include "UI/DayPicker.h"
#include "UI/KeptRoom.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Tasks/TasksBoard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFormLayout>
#include <QPlainTextEdit>
#include <QPushButton>

#include <algorithm>

namespace Keldora {

TaskSheet::TaskSheet(SessionContext &model, TaskDraft draft, QWidget *parent)
    : SheetForm(draft.editing ? QStringLiteral("Aufgabe bearbeiten") : QStringLiteral("Neue Aufgabe"),
                draft.editing ? QStringLiteral("Sichern") : QStringLiteral("Anlegen"), 560, parent)
    , m_model(&model)
    , m_draft(std::move(draft))
    , m_title(multiLineField(1, 4, this))
    , m_hasDue(new QCheckBox(QStringLiteral("Fällig"), this))
    , m_due(UI::momentPicker(m_draft.due, this))
    , m_dueClock(*m_due, KeldoraKit::CalendarMath::Clock::local, m_draft.due,
                 m_draft.hasDue ? std::optional(m_draft.due) : std::nullopt)
    , m_assignee(IdPicker::assignee(model.meta(), this))
{
    m_title->setPlainText(m_draft.title);
    form()->addRow(QStringLiteral("Titel"), m_title);
    if (m_draft.showsProjectPicker()) {
        QList<IdPicker::Entry> projects;
        for (const ProjectChoice &project : std::as_const(m_draft.projects))
            projects.append({project.id, project.title});
        m_project = IdPicker::make(QStringLiteral("— keins —"), projects, this);
        IdPicker::keep(*m_project, m_draft.chosenProject, m_draft.unlistedProjectText());
        form()->addRow(QStringLiteral("Projekt"), m_project);
        m_projectGone = addRefusalRow();
        m_projectFollowed.emplace(model, *m_project, QStringLiteral("projects"),
                                  [this](qint64 id) { dropProject(id); });
        connect(m_project, &QComboBox::currentIndexChanged, this, &TaskSheet::readFields);
    }
    m_hasDue->setChecked(m_draft.hasDue);
    form()->addRow(QString(), m_hasDue);
    form()->addRow(QStringLiteral("Am"), m_due);
    m_dueRefusal = addRefusalRow();
    UI::showRowKeepingRoom(*form(), *m_due, m_draft.hasDue);
    if (m_assignee) {
        IdPicker::keep(*m_assignee, m_draft.assignee, QStringLiteral("Bisher zuständig"));
        form()->addRow(QStringLiteral("Zuständig"), m_assignee);
        connect(m_assignee, &QComboBox::currentIndexChanged, this, &TaskSheet::readFields);
    }

    connect(m_title, &QPlainTextEdit::textChanged, this, &TaskSheet::readFields);
    connect(m_hasDue, &QCheckBox::toggled, this, [this](bool on) {
        UI::showRowKeepingRoom(*form(), *m_due, on);
        readFields();
    });
    connect(m_due, &QDateTimeEdit::dateTimeChanged, this, &TaskSheet::readFields);
    connect(m_due, &QDateTimeEdit::editingFinished, this, &TaskSheet::readFields);
    setSaveAction([this] { return saveThenReload<TaskDraft>(m_model.data(), &saveTask, m_draft); });
    readFields();
    asksBeforeDiscarding([this, start = m_draft] { return m_draft.editedSince(start); },
                         QStringLiteral("Die Aufgabe ist noch nicht gesichert."));
    showsRecord(model,
                m_draft.editing ? std::optional(UI::RecordRef{QStringLiteral("tasks"), m_draft.editing->id})
                                : std::nullopt,
                UI::ShownRecord::Follow::byItsReads);
    if (m_draft.editing || m_project)
        model.onChangeOf({"tasks", "projects"}, this, [this] { followBoard(); });
}

void TaskSheet::readFields()
{
    m_draft.title = m_title->toPlainText();
    if (m_project) {
        m_draft.chosenProject = IdPicker::chosen(*m_project);
        m_projectFollowed->follow(m_draft.chosenProject);
        if (m_draft.chosenProject)
            showRefusal(m_projectGone, QString());
    }
    m_draft.hasDue = m_hasDue->isChecked();
    const std::optional<QDateTime> due = m_dueClock.picked();
    if (due)
        m_draft.due = *due;
    if (m_assignee)
        m_draft.assignee = IdPicker::chosen(*m_assignee);
    showRefusal(m_dueRefusal, m_draft.hasDue ? m_dueClock.refusal() : QString());
    setCanSave(m_draft.canSave() && (due || !m_draft.hasDue));
}

QCoro::Task<> TaskSheet::followBoard()
{
    const QPointer<TaskSheet> self(this);
    const quint64 asked = ++m_boardsAsked;
    if (!m_model)
        co_return;
    std::optional<Operations::TasksBoard::Output> board;
    try {
        auto reading = m_model->api().tasksBoard(Operations::TasksBoard::Input{});
        board.emplace(co_await std::move(reading));
        board->ok();
    } catch (...) {
        // A board that could not be read leaves the sheet as it was; the next change reads it again.
        co_return;
    }
    if (!self || asked != m_boardsAsked)
        co_return;
    const auto &result = board->ok().body.json().result;
    QList<ProjectChoice> projects;
    for (const auto &project : result.projects)
        projects.append({project.id, project.title});
    QSet<qint64> tasks;
    for (const auto &task : result.tasks)
        tasks.insert(task.id);
    follow(projects, tasks);
}

void TaskSheet::follow(const QList<ProjectChoice> &projects, const QSet<qint64> &tasks)
{
    m_draft.projects = projects;
    if (m_project) {
        QList<IdPicker::Entry> entries;
        for (const ProjectChoice &project : projects)
            entries.append({project.id, project.title});
        const std::optional<qint64> chosen = IdPicker::chosen(*m_project);
        if (chosen && std::none_of(entries.cbegin(), entries.cend(), [&](const auto &e) { return e.id == *chosen; })) {
            entries.append({*chosen, m_project->currentText()});
            if (m_model)
                m_model->removedRecords().missingFrom(QStringLiteral("projects"), {*chosen});
        }
        IdPicker::follow(*m_project, entries);
    }
    if (m_model)
        m_model->removedRecords().listedAll(QStringLiteral("tasks"), tasks);
}

void TaskSheet::dropProject(qint64 id)
{
    m_draft.projects.removeIf([id](const ProjectChoice &project) { return project.id == id; });
    IdPicker::choose(*m_project, std::nullopt);
    if (const int index = m_project->findData(id); index > 0)
        m_project->removeItem(index);
    showRefusal(m_projectGone, UI::goneChoiceText(QStringLiteral("projects")));
}

QDialog *openTaskSheet(SessionContext &model, std::optional<qint64> fixedProject, std::optional<TaskEditDraft> editing,
                       QList<ProjectChoice> projects, QWidget *parent)
{
    return presentSheet(
        new TaskSheet(model, TaskDraft::make(fixedProject, std::move(editing), std::move(projects)), parent));
}

QPushButton *taskEditButton(QWidget *parent)
{
    auto *button = new QPushButton(parent);
    button->setIcon(UI::AppSymbol::icon(QStringLiteral("pencil"), 12, {QPalette::ButtonText, button}));
    button->setFixedSize(24, 24);
    button->setToolTip(QStringLiteral("Aufgabe bearbeiten"));
    button->setAccessibleName(QStringLiteral("Aufgabe bearbeiten"));
    button->setAutoDefault(false);
    return button;
}

} // namespace Keldora
