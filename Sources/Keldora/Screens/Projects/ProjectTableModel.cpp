/*
 * Serves the cells of a table from a project list that it does not own, reading titles, contacts,
 * dates and prices from the list at the moment a cell is asked for. The ids and the number of rows
 * come instead from a copy taken at construction and renewed on the list's change signal. When the
 * list changes, the copy still describes the old rows until the reset, and the cell lookup has to
 * cope with both lengths.
 */
#include "ProjectTableModel.h"

#include "Screens/Projects/OverviewTexts.h"
#include "Screens/Projects/ProjectListModel.h"
#include "Screens/Projects/ProjectLooks.h"
#include "UI/Format.h"
#include "UI/SmallViews.h"

#include <QPoint>

namespace Keldora {

ProjectTableModel::ProjectTableModel(ProjectListModel &projects, MetaSource meta, QObject *parent)
    : QAbstractTableModel(parent)
    , m_projects(projects)
    , m_meta(std::move(meta))
    , m_ids(projects.idsAt(projects.order()))
{
    // By the time this runs the list already has its new order. The ids are swapped between the
    // begin and end of the reset, so a view that saves its rows by id as the reset begins still
    // reads the old ones.
    connect(&projects, &ProjectListModel::changed, this, [this] {
        beginResetModel();
        m_ids = m_projects.idsAt(m_projects.order());
        endResetModel();
    });
}

int ProjectTableModel::rowCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : int(m_ids.size());
}

int ProjectTableModel::columnCount(const QModelIndex &parent) const
{
    return parent.isValid() ? 0 : projectColumnCount;
}

QVariant ProjectTableModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid() || index.row() >= m_ids.size())
        return {};
    // The id is answered before the live list is touched. With 5 ids held and the list already
    // down to 3 projects, row 4 still gives its id, while its other roles end at the next check.
    if (role == idRole)
        return m_ids.at(index.row());
    if (index.row() >= m_projects.order().size())
        return {};
    const ProjectRow &row = m_projects.shownRow(index.row());
    const auto column = ProjectColumn(index.column());
    // Dates and prices line up at the right edge; the other columns give no alignment and take the
    // view's default.
    if (role == Qt::TextAlignmentRole && (column == ProjectColumn::date || column == ProjectColumn::price))
        return QVariant(Qt::AlignRight | Qt::AlignVCenter);
    switch (column) {
    case ProjectColumn::project:
        if (role == Qt::DisplayRole)
            return row.title;
        if (role == Qt::ToolTipRole)
            return UI::plainToolTip(row.title);
        if (role == colorRole)
            return ProjectLooks::stageColor(m_meta(), row.status, ProjectLooks::listFallbackColor);
        break;
    case ProjectColumn::contact:
        if (role == Qt::DisplayRole)
            return row.contactName;
        if (role == Qt::ToolTipRole && !row.contactName.isEmpty())
            return UI::plainToolTip(QStringLiteral("Kontakt: ") + row.contactName);
        break;
    case ProjectColumn::stage: {
        if (role == Qt::DisplayRole)
            return ProjectLooks::stageLabel(m_meta(), row.status);
        if (role == Qt::ToolTipRole)
            return UI::plainToolTip(QStringLiteral("Phase: ") + ProjectLooks::stageLabel(m_meta(), row.status));
        break;
    }
    case ProjectColumn::date:
        if (role == Qt::DisplayRole)
            return UI::Format::eventDate(row.eventDate);
        break;
    case ProjectColumn::price:
        if (role == Qt::DisplayRole)
            return UI::Format::price(row.priceCents);
        break;
    case ProjectColumn::tasks:
        // This cell has no display text. A project with 3 of 5 tasks done gives the point (3, 5),
        // x for done and y for total, and without tasks there is no tooltip.
        if (role == progressRole)
            return QPoint(int(row.taskDone), int(row.taskTotal));
        if (role == Qt::ToolTipRole && row.taskTotal >= 1)
            return OverviewTexts::tasksTooltip(row.taskDone, row.taskTotal);
        break;
    }
    return {};
}

QVariant ProjectTableModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole)
        return {};
    switch (ProjectColumn(section)) {
    case ProjectColumn::project: return QStringLiteral("Projekt");
    case ProjectColumn::contact: return QStringLiteral("Kontakt");
    case ProjectColumn::stage: return QStringLiteral("Phase");
    case ProjectColumn::date: return QStringLiteral("Datum");
    case ProjectColumn::price: return QStringLiteral("Preis");
    case ProjectColumn::tasks: return QStringLiteral("Aufgaben");
    }
    return {};
}

} // namespace Keldora
