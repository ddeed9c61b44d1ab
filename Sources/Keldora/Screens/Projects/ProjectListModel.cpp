#include "ProjectListModel.h"

#include <QCollator>
#include <QLocale>

#include <algorithm>
#include <numeric>

namespace Keldora {

namespace {

int compared(const auto &a, const auto &b)
{
    return a < b ? -1 : (b < a ? 1 : 0);
}

// A project without a date sorts as the oldest.
int comparedDates(const ProjectRow &x, const ProjectRow &y)
{
    if (!x.eventDate || !y.eventDate)
        return compared(x.eventDate.has_value(), y.eventDate.has_value());
    return compared(x.eventDate->toMSecsSinceEpoch(), y.eventDate->toMSecsSinceEpoch());
}

} // namespace

QList<qsizetype> sortedPositions(const QList<ProjectRow> &rows, const ProjectSortKey &key)
{
    QList<qsizetype> positions(rows.size());
    std::iota(positions.begin(), positions.end(), qsizetype(0));
    if (key.column == ProjectColumn::tasks)
        return positions;
    std::vector<QCollatorSortKey> contacts;
    if (key.column == ProjectColumn::contact) {
        QCollator collator{QLocale(QLocale::German, QLocale::Germany)};
        collator.setCaseSensitivity(Qt::CaseInsensitive);
        collator.setNumericMode(true);
        contacts.reserve(size_t(rows.size()));
        for (const ProjectRow &row : rows)
            contacts.push_back(collator.sortKey(row.contactName));
    }
    const auto order = [&](qsizetype a, qsizetype b) {
        const ProjectRow &x = rows.at(a);
        const ProjectRow &y = rows.at(b);
        switch (key.column) {
        case ProjectColumn::project: return compared(x.title, y.title);
        case ProjectColumn::contact: return contacts[size_t(a)].compare(contacts[size_t(b)]);
        case ProjectColumn::stage: return compared(x.status, y.status);
        case ProjectColumn::date: return comparedDates(x, y);
        case ProjectColumn::price: return compared(x.priceCents.value_or(0), y.priceCents.value_or(0));
        case ProjectColumn::tasks: break;
        }
        return 0;
    };
    std::stable_sort(positions.begin(), positions.end(), [&](qsizetype a, qsizetype b) {
        const int sign = order(a, b);
        return key.order == Qt::AscendingOrder ? sign < 0 : sign > 0;
    });
    return positions;
}

ProjectSortKey sortedBy(const ProjectSortKey &key, ProjectColumn column)
{
    if (column == ProjectColumn::tasks)
        return key;
    if (key.column == column)
        return {column, key.order == Qt::AscendingOrder ? Qt::DescendingOrder : Qt::AscendingOrder};
    return {column, Qt::AscendingOrder};
}

ProjectListModel::ProjectListModel(UI::ScreenContext &context, QObject *parent)
    : UI::PagedList<ProjectRow>(context, QStringLiteral("projects"),
                                {"projects", "contacts", "tasks", "categories", "stages"}, parent)
{
}

void ProjectListModel::setStage(std::optional<QString> stage)
{
    if (stage == m_stage)
        return;
    m_stage = std::move(stage);
    restartRun();
}

ProjectQuery ProjectListModel::query() const
{
    return {.status = m_stage, .q = PagedListBase::query(search()), .limit = pageSize};
}

QCoro::Task<ProjectListModel::Page> ProjectListModel::fetch(Client &api, std::optional<QString> cursor)
{
    return fetchProjects(api, query(), std::move(cursor));
}

void ProjectListModel::sortBy(ProjectColumn column)
{
    const ProjectSortKey key = sortedBy(m_sort, column);
    if (key == m_sort)
        return;
    m_sort = key;
    rowsChanged();
    Q_EMIT changed();
}

void ProjectListModel::rowsChanged()
{
    m_order = sortedPositions(items(), m_sort);
}

} // namespace Keldora
