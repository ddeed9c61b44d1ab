// The tab "Aufgaben": the quick task form, the project's tasks to tick off or edit, and the task and
// checklist sheets.
#include "ApplicationModel/NavigationContext.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectPageActions.h"
#include "Screens/ProjectPage/ProjectSheet.h"
#include "Screens/ProjectPage/ProjectTabViews.h"
#include "Screens/ProjectPage/QuickForms.h"
#include "Screens/ProjectPage/ShownTasks.h"
#include "Sheets/EditSheets/TaskSheet.h"
#include "UI/AppSymbol.h"
#include "UI/KeptRoom.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"
#include "UI/Card.h"
#include "UI/Format.h"
#include "UI/RebuiltRow.h"
#include "UI/RowsById.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Tasks/TasksSetStatus.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

using namespace UI::PageParts;
using ProjectTask = Components::Schemas::Task;

QWidget *taskRow(ProjectPageActions &actions, const ProjectPage &page, const ShownTask &shown, QWidget *parent)
{
    const ProjectTask &task = shown.task;
    auto *row = new QWidget(parent);
    row->setObjectName(QStringLiteral("taskRow"));
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *box = new QCheckBox(row);
    box->setChecked(task.done);
    box->setToolTip(task.done ? QStringLiteral("Als offen markieren") : QStringLiteral("Als erledigt markieren"));
    // A task the server does not have yet offers nothing to do with it.
    box->setEnabled(!shown.queuedNew);
    layout->addWidget(box, 0, Qt::AlignTop);
    auto *lines = new QVBoxLayout;
    lines->setSpacing(1);
    auto *title = new QLabel(task.title, row);
    title->setTextFormat(Qt::PlainText);
    title->setWordWrap(true);
    if (task.done) {
        QFont struck = title->font();
        struck.setStrikeOut(true);
        title->setFont(struck);
        title->setForegroundRole(QPalette::PlaceholderText);
    }
    lines->addWidget(title);
    if (task.dueAt)
        lines->addWidget(caption(QStringLiteral("fällig ") + UI::Format::date(task.dueAt), row));
    layout->addLayout(lines, 1);
    // A change that waits for the server is marked by a clock, in room every row keeps for it at its
    // end, so that no row grows or moves as the mark comes and goes; its words are the tip.
    auto *waiting = new UI::AppSymbol(QStringLiteral("clock"), title->font().pointSizeF(), row);
    waiting->setObjectName(QStringLiteral("waitingTask"));
    waiting->setInk(UI::SymbolInk(QPalette::PlaceholderText, waiting));
    const QString waits = QStringLiteral("Wartet auf den Server – wird gesendet, sobald er erreichbar ist");
    waiting->setToolTip(waits);
    waiting->setAccessibleName(waits);
    UI::keepRoomWhileHidden(*waiting);
    waiting->setVisible(shown.waiting);
    layout->addWidget(waiting, 0, Qt::AlignTop);
    if (shown.queuedNew)
        return row;
    QPushButton *edit = taskEditButton(row);
    // The task belongs to this project, whatever it names itself.
    const TaskEditDraft editing{task.id, task.title, task.dueAt, page.project.id, task.assigneeId, page.project.title};
    QObject::connect(edit, &QPushButton::clicked, row,
                     [&actions, &page, editing] { actions.openSheet(ProjectSheet::editingTask(editing), page); });
    layout->addWidget(edit, 0, Qt::AlignTop);
    QObject::connect(box, &QCheckBox::clicked, row, [&actions, box, id = task.id, done = task.done](bool ticked) {
        box->setChecked(done); // the box shows the page's value until the reload or the queue changes it
        using Status = Operations::TasksSetStatus::InputBody::JsonPayload::StatusPayload;
        const Status status = ticked ? Status::erledigt : Status::offen;
        actions.run(box, [&api = actions.model().api(), id, status]() -> QCoro::Task<> {
            auto setting = api.tasksSetStatus(Operations::TasksSetStatus::InputBody{{.id = id, .status = status}});
            const auto output = co_await std::move(setting);
            output.ok();
        });
    });
    return row;
}

// The tab's card, taking each newer page in place: the quick form stays with what is typed in it and
// its focus, the rows are kept by task id; a task ticked or made while the server is away shows so,
// marked as waiting, until the server has it.
class TasksCard final : public UI::Card, public UI::ValueView<ProjectPage> {
public:
    TasksCard(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
        : UI::Card(QStringLiteral("Aufgaben"), parent)
        , m_actions(actions)
    {
        body()->addWidget(quickTaskForm(actions, page.project.id, this));
        body()->addWidget(UI::divider(this));
        m_empty = secondary(QStringLiteral("Keine Aufgaben."), this);
        body()->addWidget(m_empty);
        m_rows = new UI::RowsById<ShownTask>([](const ShownTask &shown) { return shown.task.id; },
                                             [&actions, &page](const ShownTask &task, QWidget *parent) {
                                                 return new UI::RebuiltRow<ShownTask>(
                                                     [&actions, &page](const ShownTask &shown, QWidget *row) {
                                                         return taskRow(actions, page, shown, row);
                                                     },
                                                     task, parent);
                                             },
                                             this);
        body()->addWidget(m_rows);
        auto *buttons = new QHBoxLayout;
        QPushButton *detailed =
            button(QStringLiteral("Mit Details anlegen …"), QString(),
                   QStringLiteral("Aufgabe mit Beschreibung, Fälligkeit und Zuständigkeit anlegen"), this);
        QObject::connect(detailed, &QPushButton::clicked, this,
                         [&actions, &page] { actions.openSheet(ProjectSheet::of(ProjectSheet::Kind::task), page); });
        buttons->addWidget(detailed);
        QPushButton *checklist = button(QStringLiteral("Checkliste anwenden …"), QString(),
                                        QStringLiteral("Aufgaben aus einer Aufgaben-Vorlage übernehmen"), this);
        QObject::connect(checklist, &QPushButton::clicked, this, [&actions, &page] {
            actions.openSheet(ProjectSheet::of(ProjectSheet::Kind::checklist), page);
        });
        buttons->addWidget(checklist);
        buttons->addStretch(1);
        body()->addLayout(buttons);
    }

    void showValue(const ProjectPage &page) override
    {
        const QList<ShownTask> shown = shownTasks(m_actions.model(), page);
        m_empty->setVisible(shown.isEmpty());
        m_rows->showValue(shown);
    }

private:
    ProjectPageActions &m_actions;
    QWidget *m_empty;
    UI::RowsById<ShownTask> *m_rows;
};

} // namespace

QWidget *tasksTab(ProjectPageActions &actions, const ProjectPage &page, QWidget *parent)
{
    auto *tab = new TasksCard(actions, page, parent);
    tab->showValue(page);
    return tab;
}

} // namespace Keldora
