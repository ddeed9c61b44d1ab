#include "ProjectLoading.h"

#include "UI/RemovedRecords.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects/ProjectsList.h"

#include <QPointer>

#include <algorithm>

namespace Keldora {

QCoro::Task<ProjectRowPage> fetchProjects(Client &api, ProjectQuery query, std::optional<QString> cursor)
{
    Operations::ProjectsList::Input input;
    input.body.payload = {
        .status = std::move(query.status), .q = std::move(query.q), .limit = query.limit, .cursor = std::move(cursor)};
    auto listing = api.projectsList(std::move(input));
    const auto output = co_await std::move(listing);
    const auto &result = output.ok().body.json().result;
    ProjectRowPage page{.nextCursor = result.nextCursor};
    page.rows.reserve(result.items.size());
    for (const auto &item : result.items) {
        page.rows.append({.id = item.id,
                          .contactId = item.contactId,
                          .title = item.title,
                          .category = item.category,
                          .status = item.status,
                          .eventDate = item.eventDate,
                          .priceCents = item.priceCents,
                          .createdAt = item.createdAt,
                          .updatedAt = item.updatedAt,
                          .contactName = item.contactName,
                          .taskTotal = item.taskTotal,
                          .taskDone = item.taskDone});
    }
    co_return page;
}

QCoro::Task<QList<ProjectRow>> loadAllProjects(ProjectRowPageSource pages)
{
    QList<ProjectRow> collected;
    std::optional<QString> cursor;
    while (true) {
        auto fetching = pages(cursor);
        ProjectRowPage page = co_await std::move(fetching);
        collected.append(std::move(page.rows));
        if (!page.nextCursor || collected.size() >= allProjectsLimit)
            break;
        cursor = std::move(page.nextCursor);
    }
    std::stable_sort(collected.begin(), collected.end(),
                     [](const ProjectRow &a, const ProjectRow &b) { return a.updatedAt > b.updatedAt; });
    co_return collected;
}

QCoro::Task<QList<ProjectRow>> loadAllProjects(Client &api)
{
    Client *client = &api;
    auto loading = loadAllProjects([client](std::optional<QString> cursor) {
        return fetchProjects(*client, {.limit = allProjectsPageSize}, std::move(cursor));
    });
    co_return co_await std::move(loading);
}

QCoro::Task<QList<ProjectRow>> loadAllProjects(Client &api, UI::RemovedRecords &removed)
{
    const QPointer<UI::RemovedRecords> telling = &removed;
    auto loading = loadAllProjects(api);
    QList<ProjectRow> rows = co_await std::move(loading);
    // At the limit, projects past it may be unlisted without having gone.
    if (telling && rows.size() < allProjectsLimit) {
        QSet<qint64> listed;
        for (const ProjectRow &row : std::as_const(rows))
            listed.insert(row.id);
        telling->listedAll(QStringLiteral("projects"), listed);
    }
    co_return rows;
}

} // namespace Keldora
