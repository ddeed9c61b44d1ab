#pragma once

#include "Screens/Projects/ProjectLoading.h"
#include "Screens/Projects/ProjectRow.h"
#include "UI/PagedList.h"

#include <optional>

namespace Keldora {

enum class ProjectColumn { project, contact, stage, date, price, tasks };
inline constexpr int projectColumnCount = 6;

struct ProjectSortKey {
    ProjectColumn column;
    Qt::SortOrder order;
    friend bool operator==(const ProjectSortKey &, const ProjectSortKey &) = default;
};

// The positions of `rows` in the order of `key`: titles and stage keys by character codes, contact
// names in the German collation (case-insensitive, digit runs by value), a missing date as the
// earliest, a missing price as 0; equal rows keep their order. The tasks column does not sort.
QList<qsizetype> sortedPositions(const QList<ProjectRow> &rows, const ProjectSortKey &key);
// The key after a click on a column's header: that column ascending, or the other way round when it
// is the key already. The tasks column leaves the key as it is.
ProjectSortKey sortedBy(const ProjectSortKey &key, ProjectColumn column);

// The project list's state: the pages loaded for the search text and the stage filter, in the
// chosen order (newest event date first at the start).
class ProjectListModel : public UI::PagedList<ProjectRow> {
public:
    static constexpr qint64 pageSize = 60;

    explicit ProjectListModel(UI::ScreenContext &context, QObject *parent = nullptr);

    const std::optional<QString> &stage() const { return m_stage; }
    // A new run for the stage: at once, or after the search's pause while a search text is there.
    void setStage(std::optional<QString> stage);
    // What a page of the list asks for now.
    ProjectQuery query() const;

    const QList<qsizetype> &order() const { return m_order; }
    const ProjectRow &shownRow(int row) const { return items().at(m_order.at(row)); }
    const ProjectSortKey &sort() const { return m_sort; }
    void sortBy(ProjectColumn column);

    std::optional<qint64> selection;

private:
    QCoro::Task<Page> fetch(Client &api, std::optional<QString> cursor) override;
    void rowsChanged() override;

    std::optional<QString> m_stage;
    QList<qsizetype> m_order;
    ProjectSortKey m_sort{ProjectColumn::date, Qt::DescendingOrder};
};

} // namespace Keldora
