#include "TaskTableModel.h"

#include "Screens/Tasks/TasksModel.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/Format.h"
#include "UI/SmallViews.h"

#include <QBrush>
#include <QFont>
#include <QGuiApplication>
#include <QPalette>

namespace Keldora {

namespace {

const QString dash = QStringLiteral("—");

QString checkboxTooltip(const TaskLine &line)
{
    if (line.blockedBy)
        return QStringLiteral("Blockiert bis „%1“ erledigt ist").arg(*line.blockedBy);
    return line.done ? QStringLiteral("Als offen markieren") : QStringLiteral("Als erledigt markieren");
}

QString assigneeName(const TaskLine &line, const QList<TaskMember> &members)
{
    for (const TaskMember &member : members) {
        if (line.assigneeId && member.id == *line.assigneeId)
            return member.name;
    }
    return dash;
}

QString display(const TaskLine &line, TasksModel::Column column, const TasksModel &tasks)
{
    switch (column) {
    case TasksModel::titleColumn: return line.title;
    case TasksModel::statusColumn: return taskStatusLabel(line.status) + QStringLiteral(" ▾");
    case TasksModel::categoryColumn: return line.category.isEmpty() ? dash : line.category;
    case TasksModel::customerColumn: return line.contactId ? line.contactName : dash;
    case TasksModel::projectColumn: return line.projectId ? line.projectTitle : dash;
    case TasksModel::dueColumn:
        if (!line.due)
            return dash;
        return line.overdue ? UI::Format::date(line.due) + QStringLiteral(" \u26A0") : UI::Format::date(line.due);
    case TasksModel::assigneeColumn:
        return tasks.offersAssignees() ? assigneeName(line, tasks.board().members) + QStringLiteral(" ▾") : QString();
    default: return {};
    }
}

const QString waitingText =
    QStringLiteral("Wartet auf den Server: die Änderung wird gesendet, sobald er erreichbar ist.");

// The caption under the title of a task that waits for another.
QString blockedCaption(const TaskLine &line)
{
    return line.blockedBy ? QStringLiteral("blockiert bis „%1“").arg(*line.blockedBy) : QString();
}

// The title with the caption below it, whole, for a tool tip where the column shortens them.
QString titleWithCaption(const TaskLine &line)
{
    return line.blockedBy ? line.title + u'\n' + blockedCaption(line) : line.title;
}

QString tooltip(const TaskLine &line, TasksModel::Column column)
{
    if (line.waiting && (column == TasksModel::titleColumn || column == TasksModel::statusColumn))
        return waitingText + u'\n' + titleWithCaption(line);
    switch (column) {
    case TasksModel::doneColumn: return checkboxTooltip(line);
    case TasksModel::titleColumn: return titleWithCaption(line);
    case TasksModel::statusColumn: return QStringLiteral("Status ändern");
    case TasksModel::customerColumn: return line.contactId ? QStringLiteral("Kunde öffnen") : QString();
    case TasksModel::projectColumn:
        return line.projectId ? QStringLiteral("Projekt öffnen: ") + line.projectTitle : QString();
    case TasksModel::dueColumn: return line.overdue ? QStringLiteral("Überfällig") : QString();
    case TasksModel::editColumn: return QStringLiteral("Aufgabe bearbeiten");
    case TasksModel::assigneeColumn: return QStringLiteral("Zuständig");
    default: return {};
    }
}

std::optional<QColor> foreground(const TaskLine &line, TasksModel::Column column)
{
    const QPalette palette = QGuiApplication::palette();
    const bool isLink = (column == TasksModel::customerColumn && line.contactId)
        || (column == TasksModel::projectColumn && line.projectId);
    if (isLink)
        return palette.color(QPalette::Link);
    if (column == TasksModel::dueColumn)
        return line.overdue ? UI::Color::readableOn(UI::Color::errorTint(), palette)
                            : palette.color(QPalette::PlaceholderText);
    if (column == TasksModel::titleColumn && line.done)
        return palette.color(QPalette::PlaceholderText);
    return std::nullopt;
}

QList<qint64> idsOf(const QList<TaskLine> &lines)
{
    QList<qint64> ids;
    ids.reserve(lines.size());
    for (const TaskLine &line : lines)
        ids.append(line.id);
    return ids;
}

} // namespace

TaskTableModel::TaskTableModel(TasksModel &tasks, QObject *parent)
    : QAbstractTableModel(parent)
    , m_tasks(tasks)
    , m_ids(idsOf(tasks.rows()))
{
    connect(&tasks, &TasksModel::rowsChanged, this, [this] {
        beginResetModel();
        m_ids = idsOf(m_tasks.rows());
        endResetModel();
    });
}

int TaskTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

int TaskTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : TasksModel::columnCount;
}

QVariant TaskTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_ids.size())
        return {};
    if (role == idRole)
        return m_ids.at(index.row());
    if (index.row() >= m_tasks.rows().size())
        return {};
    const TaskLine &line = m_tasks.rows().at(index.row());
    const auto column = TasksModel::Column(index.column());
    switch (role) {
    case Qt::DisplayRole: return display(line, column, m_tasks);
    case Qt::ToolTipRole: return UI::plainToolTip(tooltip(line, column));
    case blockedRole: return column == TasksModel::titleColumn ? blockedCaption(line) : QString();
    case Qt::AccessibleTextRole:
        if (column == TasksModel::titleColumn && line.blockedBy)
            return line.title + QStringLiteral(", ") + blockedCaption(line);
        return {};
    case Qt::CheckStateRole:
        if (column == TasksModel::doneColumn)
            return line.done ? Qt::Checked : Qt::Unchecked;
        return {};
    case Qt::DecorationRole:
        if (column == TasksModel::editColumn)
            return UI::AppSymbol::selectableIcon(QStringLiteral("pencil"), 12, QPalette::ButtonText);
        if (column == TasksModel::titleColumn && line.waiting)
            return UI::AppSymbol::selectableIcon(QStringLiteral("clock"), 12, QPalette::PlaceholderText);
        return {};
    case Qt::ForegroundRole:
        if (const auto color = foreground(line, column))
            return QBrush(*color);
        return {};
    case Qt::FontRole: {
        QFont font;
        if (column == TasksModel::titleColumn) {
            font.setWeight(line.done ? QFont::Normal : QFont::Medium);
            font.setStrikeOut(line.done);
            return font;
        }
        if (column == TasksModel::dueColumn && line.overdue) {
            font.setWeight(QFont::Medium);
            return font;
        }
        return {};
    }
    default: return {};
    }
}

QVariant TaskTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (TasksModel::Column(section)) {
    case TasksModel::titleColumn: return QStringLiteral("Aufgabe");
    case TasksModel::statusColumn: return QStringLiteral("Status");
    case TasksModel::categoryColumn: return QStringLiteral("Kategorie");
    case TasksModel::customerColumn: return QStringLiteral("Kunde");
    case TasksModel::projectColumn: return QStringLiteral("Projekt");
    case TasksModel::dueColumn: return QStringLiteral("Fällig");
    case TasksModel::assigneeColumn: return QStringLiteral("Zuständig");
    default: return QString();
    }
}

Qt::ItemFlags TaskTableModel::flags(const QModelIndex &index) const
{
    if (!index.isValid() || index.row() >= m_tasks.rows().size())
        return Qt::NoItemFlags;
    // A task the server does not have yet offers nothing to do with it.
    if (m_tasks.rows().at(index.row()).queuedNew)
        return Qt::ItemIsSelectable;
    Qt::ItemFlags flags = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
    if (index.column() == TasksModel::doneColumn) {
        flags |= Qt::ItemIsUserCheckable;
        if (m_tasks.rows().at(index.row()).blockedBy)
            flags &= ~Qt::ItemIsEnabled;
    }
    return flags;
}

bool TaskTableModel::setData(const QModelIndex &index, const QVariant &value, int role)
{
    if (role != Qt::CheckStateRole || index.column() != TasksModel::doneColumn || index.row() >= m_tasks.rows().size())
        return false;
    const TaskLine &line = m_tasks.rows().at(index.row());
    if (line.blockedBy || line.queuedNew)
        return false;
    m_tasks.setStatus(
        line.id, value.value<Qt::CheckState>() == Qt::Checked ? QStringLiteral("erledigt") : QStringLiteral("offen"));
    return false;
}

} // namespace Keldora
