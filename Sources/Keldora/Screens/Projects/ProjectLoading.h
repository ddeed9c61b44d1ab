#pragma once

#include "Screens/Projects/ProjectRow.h"
#include "UI/PagedList.h"

#include <QCoroTask>

#include <functional>
#include <optional>

class Client;

namespace Keldora {

namespace UI {
class RemovedRecords;
}

using ProjectRowPage = UI::RowPage<ProjectRow>;

// What a page of "projects.list" asks for: a stage, a search text, the page size.
struct ProjectQuery {
    std::optional<QString> status;
    std::optional<QString> q;
    qint64 limit = 0;
};

// One page of projects; the first page without a cursor.
QCoro::Task<ProjectRowPage> fetchProjects(Client &api, ProjectQuery query, std::optional<QString> cursor);

inline constexpr qint64 allProjectsPageSize = 200;
// No further page is asked for once this many projects have been collected.
inline constexpr qsizetype allProjectsLimit = 5000;

// Gives the page after `cursor` (the first page for none).
using ProjectRowPageSource = std::function<QCoro::Task<ProjectRowPage>(std::optional<QString> cursor)>;

// Every project of the workspace, page after page (one request at a time) until the last page or
// until at least `allProjectsLimit` are collected, newest `updatedAt` first; equal times keep the
// server's order. A failing page fails the whole load.
QCoro::Task<QList<ProjectRow>> loadAllProjects(ProjectRowPageSource pages);
// The same over "projects.list" in pages of `allProjectsPageSize`.
QCoro::Task<QList<ProjectRow>> loadAllProjects(Client &api);
// The same, telling `removed` of every shown project that a load short of the limit no longer lists.
QCoro::Task<QList<ProjectRow>> loadAllProjects(Client &api, UI::RemovedRecords &removed);

} // namespace Keldora
