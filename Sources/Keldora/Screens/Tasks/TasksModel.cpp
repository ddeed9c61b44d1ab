#include "TasksModel.h"

#include "UI/Format.h"
#include "UI/Perform.h"
#include "UI/QueuedTasks.h"
#include "UI/ScreenContext.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Tasks.h"

#include <QJsonObject>

#include <algorithm>
#include <iterator>
#include <map>

namespace Keldora {

namespace {

// Negative, zero or positive as `a` sorts before, with or after `b` in `column`.
int compare(const TaskLine &a, const TaskLine &b, TasksModel::Column column)
{
    const auto three = [](auto x, auto y) { return x < y ? -1 : (y < x ? 1 : 0); };
    switch (column) {
    case TasksModel::titleColumn: return a.title.compare(b.title, Qt::CaseInsensitive);
    case TasksModel::statusColumn: return three(a.statusSort(), b.statusSort());
    case TasksModel::categoryColumn: return a.category.compare(b.category, Qt::CaseInsensitive);
    case TasksModel::customerColumn: return a.contactName.compare(b.contactName, Qt::CaseInsensitive);
    case TasksModel::projectColumn: return a.projectTitle.compare(b.projectTitle, Qt::CaseInsensitive);
    case TasksModel::dueColumn: return three(a.dueSort(), b.dueSort());
    default: return 0;
    }
}

// What the offline queue holds for the board: the latest queued status of each task, and the tasks
// queued to be made, as waiting lines whose ids stand in below zero.
struct QueuedLines {
    std::map<qint64, QString> statuses;
    QList<TaskLine> made;
};

QueuedLines queuedLines(const QList<UI::QueuedWrite> &writes, const TaskBoard &board)
{
    UI::QueuedTasks queued = UI::queuedTasks(writes);
    QueuedLines lines{.statuses = std::move(queued.statuses)};
    for (const QJsonObject &body : queued.made) {
        TaskLine line{.id = -1 - lines.made.size(),
                      .title = body.value(u"title").toString(),
                      .status = QStringLiteral("offen"),
                      .due = UI::Format::instant(body.value(u"dueAt").toString()),
                      .waiting = true,
                      .queuedNew = true};
        if (body.contains(u"projectId")) {
            line.projectId = body.value(u"projectId").toInteger();
            for (const TaskProject &project : board.projects)
                if (project.id == *line.projectId)
                    line.projectTitle = project.title;
        }
        lines.made.append(std::move(line));
    }
    return lines;
}

} // namespace

TasksModel::TasksModel(UI::ScreenContext &context, QObject *parent) : QObject(parent), m_context(&context)
{
    connect(&context, &UI::ScreenContext::queuedWritesChanged, this, &TasksModel::updateRows);
}

void TasksModel::setBoard(TaskBoard board)
{
    m_board = std::move(board);
    updateRows();
}

const TaskLine *TasksModel::line(qint64 id) const
{
    const auto found = std::find_if(m_board.lines.begin(), m_board.lines.end(),
                                    [id](const TaskLine &line) { return line.id == id; });
    return found == m_board.lines.end() ? nullptr : &*found;
}

void TasksModel::setFilter(TaskFilter filter)
{
    m_filter = std::move(filter);
    updateRows();
}

bool TasksModel::isSortable(Column column)
{
    return column != doneColumn && column != editColumn && column != assigneeColumn && column != columnCount;
}

void TasksModel::sortBy(Column column)
{
    if (!isSortable(column))
        return;
    if (m_sort.constFirst().column == column) {
        m_sort.first().order = m_sort.constFirst().order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder;
    } else {
        m_sort.removeIf([column](const SortKey &key) { return key.column == column; });
        m_sort.prepend({column, Qt::AscendingOrder});
    }
    updateRows();
}

void TasksModel::updateRows()
{
    const QString prepared = m_filter.preparedQuery();
    const QueuedLines queued = m_context ? queuedLines(m_context->queuedWrites(), m_board) : QueuedLines();
    m_lines = m_board.lines;
    for (TaskLine &line : m_lines) {
        if (const auto waiting = queued.statuses.find(line.id); waiting != queued.statuses.end()) {
            line.status = waiting->second;
            line.done = line.status == u"erledigt";
            line.waiting = true;
        }
    }
    m_lines.append(queued.made);
    m_rows.clear();
    std::copy_if(m_lines.begin(), m_lines.end(), std::back_inserter(m_rows),
                 [&](const TaskLine &line) { return m_filter.passes(line, prepared); });
    std::stable_sort(m_rows.begin(), m_rows.end(), [this](const TaskLine &a, const TaskLine &b) {
        for (const SortKey &key : m_sort) {
            const int order = compare(a, b, key.column);
            if (order != 0)
                return key.order == Qt::AscendingOrder ? order < 0 : order > 0;
        }
        return false;
    });
    Q_EMIT rowsChanged();
}

void TasksModel::setStatus(qint64 id, const QString &status)
{
    using Status = Operations::TasksSetStatus::InputBody::JsonPayload::StatusPayload;
    const Status wire = status == QLatin1String("erledigt")    ? Status::erledigt
                        : status == QLatin1String("in_arbeit") ? Status::inArbeit
                                                               : Status::offen;
    if (!m_context)
        return;
    UI::perform(*m_context, UI::Trigger::row(QStringLiteral("tasks"), QStringLiteral("task:%1").arg(id)), [&api = m_context->api(), id, wire]() -> QCoro::Task<> {
        Operations::TasksSetStatus::Input input;
        input.body.payload = {.id = id, .status = wire};
        auto setting = api.tasksSetStatus(std::move(input));
        const auto output = co_await std::move(setting);
        output.ok();
    });
}

void TasksModel::assign(qint64 id, std::optional<qint64> userId)
{
    if (!m_context)
        return;
    UI::perform(*m_context, UI::Trigger::row(QStringLiteral("tasks"), QStringLiteral("task:%1").arg(id)), [&api = m_context->api(), id, userId]() -> QCoro::Task<> {
        Operations::TasksAssign::Input input;
        input.body.payload = {.id = id, .userId = userId};
        auto assigning = api.tasksAssign(std::move(input));
        const auto output = co_await std::move(assigning);
        output.ok();
    });
}

void TasksModel::remove(qint64 id)
{
    if (!m_context)
        return;
    UI::perform(*m_context, UI::Trigger::row(QStringLiteral("tasks"), QStringLiteral("task:%1").arg(id)), [&api = m_context->api(), id]() -> QCoro::Task<> {
        Operations::TasksDelete::Input input;
        input.body.payload = {.id = id};
        auto deleting = api.tasksDelete(std::move(input));
        const auto output = co_await std::move(deleting);
        output.ok();
    });
}

} // namespace Keldora
