#include "TasksView.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Tasks/TaskBoardReading.h"
#include "Screens/Tasks/TaskLine.h"
#include "Screens/Tasks/TaskTableView.h"
#include "Screens/Tasks/TasksModel.h"
#include "UI/AppSymbol.h"
#include "UI/KeyText.h"
#include "UI/Loadable.h"
#include "UI/PageParts.h"
#include "Sheets/EditSheets/TaskSheet.h"
#include "UI/ScreenTitle.h"

#include "KeldoraAPI/Client.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

namespace Keldora {

namespace {

QCoro::Task<TaskBoard> loadBoard(Client &api)
{
    auto loading = api.tasksBoard(Operations::TasksBoard::Input{});
    const auto output = co_await std::move(loading);
    co_return taskBoard(output.ok().body.json().result, QDateTime::currentDateTimeUtc());
}

} // namespace

TasksView::TasksView(NavigationContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_tasks(new TasksModel(model, this))
    , m_loader(nullptr)
{
    setWindowTitle(QStringLiteral("Aufgaben"));
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    row->addWidget(UI::screenTitle(QStringLiteral("Aufgaben"), bar));
    // The open and done counts over the whole board stand beside the title, leaving the filter row
    // its room for the pickers and the search field.
    auto *subtitle = new QLabel(bar);
    subtitle->setForegroundRole(QPalette::PlaceholderText);
    row->addSpacing(8);
    row->addWidget(subtitle);
    row->addStretch(1);
    connect(m_tasks, &TasksModel::rowsChanged, subtitle,
            [this, subtitle] { subtitle->setText(doneSubtitle(m_tasks->lines())); });
    auto *connectApp = UI::PageParts::toolbarButton(QStringLiteral("Mit To-do-App verbinden"), QStringLiteral("link"),
                                                    QStringLiteral("Mit To-do-App verbinden"), bar);
    // The to-do apps are connected in the settings window's integrations.
    connect(connectApp, &QToolButton::clicked, this, [this] {
        m_model.setSettingsPane(SettingsPane::integrations);
        m_model.setShown(NavigationContext::Overlay::settings, true);
    });
    row->addWidget(connectApp);
    auto *shortcut = new QShortcut(QKeySequence(Qt::CTRL | Qt::Key_N), this);
    auto *create = UI::PageParts::toolbarButton(QStringLiteral("Neue Aufgabe"), QStringLiteral("plus"),
                                                UI::withKeys(QStringLiteral("Neue Aufgabe"), shortcut->key()), bar);
    connect(create, &QToolButton::clicked, this, [this] { openTaskSheet(std::nullopt); });
    shortcut->setContext(Qt::WindowShortcut); // while the screen shows, wherever the focus is
    connect(shortcut, &QShortcut::activated, this, [this] { openTaskSheet(std::nullopt); });
    row->addWidget(create);

    auto *loader = new UI::Loadable<TaskBoard>(
        model, &loadBoard,
        [this](QWidget *host) {
            auto *table = new TaskTableView(m_model, *m_tasks, host);
            connect(table, &TaskTableView::editRequested, this, [this](qint64 id) { openTaskSheet(id); });
            return table;
        },
        QStringLiteral("TaskBoard"), this);
    // The board shows tasks with their projects and the team members they are assigned to.
    loader->loadAgainOnChangeOf({"tasks", "taskTemplates", "projects", "team"});
    m_loader = loader;

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(loader, 1);
}

namespace {

QList<ProjectChoice> projectChoices(const TaskBoard &board)
{
    QList<ProjectChoice> projects;
    for (const TaskProject &project : board.projects)
        projects.append({project.id, project.title});
    return projects;
}

} // namespace

void TasksView::openTaskSheet(std::optional<qint64> id)
{
    std::optional<TaskEditDraft> editing;
    if (const TaskLine *line = id ? m_tasks->line(*id) : nullptr)
        editing =
            TaskEditDraft{line->id, line->title, line->due, line->projectId, line->assigneeId, line->projectTitle};
    QDialog *opened =
        Keldora::openTaskSheet(m_model, std::nullopt, std::move(editing), projectChoices(m_tasks->board()), this);
    Q_EMIT sheetOpened(opened);
}

} // namespace Keldora
