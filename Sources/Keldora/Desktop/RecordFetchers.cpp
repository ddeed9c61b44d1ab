#include "Desktop/RecordFetchers.h"

#include "ApplicationModel/AppModel.h"
#include "Desktop/IntentFrame.h"
#include "Desktop/Paging.h"
#include "Desktop/RecordReading.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsList.h"
#include "KeldoraAPI/Operations/Invoices/InvoicesOverview.h"
#include "KeldoraAPI/Operations/Projects/ProjectsList.h"
#include "KeldoraKit/CalendarMath.h"

#include <algorithm>

namespace Keldora::Desktop::RecordFetchers {
namespace {

template <class Entity, class Items, class Convert>
QList<Entity> converted(const Items &items, Convert convert)
{
    QList<Entity> entities;
    entities.reserve(items.size());
    for (const auto &item : items)
        entities.append(convert(item));
    return entities;
}

QCoro::Task<Operations::ProjectsList::OutputOk::Body::JsonPayload::ResultPayload>
projectsPage(Client &api, std::optional<QString> q, int limit, std::optional<QString> cursor)
{
    Operations::ProjectsList::Input input;
    input.body.payload = {.q = std::move(q), .limit = limit, .cursor = std::move(cursor)};
    auto loading = api.projectsList(std::move(input));
    const auto output = co_await std::move(loading);
    co_return output.ok().body.json().result;
}

QCoro::Task<Operations::ContactsList::OutputOk::Body::JsonPayload::ResultPayload>
contactsPage(Client &api, std::optional<QString> q, int limit, std::optional<QString> cursor)
{
    Operations::ContactsList::Input input;
    input.body.payload = {.q = std::move(q), .limit = limit, .cursor = std::move(cursor)};
    auto loading = api.contactsList(std::move(input));
    const auto output = co_await std::move(loading);
    co_return output.ok().body.json().result;
}

} // namespace

std::pair<QString, QString> appointmentWindow(const QDateTime &now, int daysBack, int daysAhead)
{
    const QDateTime today = KeldoraKit::CalendarMath::startOfDay(now);
    return {KeldoraKit::CalendarMath::instantText(KeldoraKit::CalendarMath::addDays(today, -daysBack)),
            KeldoraKit::CalendarMath::instantText(KeldoraKit::CalendarMath::addDays(today, daysAhead))};
}

QCoro::Task<QList<ProjectEntity>> projects(SessionContext &model, std::optional<QString> q, int limit)
{
    SessionContext *signedIn = co_await signedInModel(model);
    const auto page = co_await projectsPage(signedIn->api(), std::move(q), limit, std::nullopt);
    co_return converted<ProjectEntity>(page.items, [](const auto &item) { return projectEntity(item); });
}

QCoro::Task<QList<ContactEntity>> contacts(SessionContext &model, std::optional<QString> q, int limit)
{
    SessionContext *signedIn = co_await signedInModel(model);
    const auto page = co_await contactsPage(signedIn->api(), std::move(q), limit, std::nullopt);
    co_return converted<ContactEntity>(page.items, [](const auto &item) { return contactEntity(item); });
}

QCoro::Task<QList<AppointmentEntity>> appointments(SessionContext &model, int daysBack, int daysAhead)
{
    const auto [from, to] = appointmentWindow(QDateTime::currentDateTime(), daysBack, daysAhead);
    CalendarEvents events = co_await calendarEvents(model, from, to);
    sortByStart(events);
    co_return converted<AppointmentEntity>(events, [](const auto &event) { return appointmentEntity(event); });
}

QCoro::Task<QList<TaskEntity>> tasks(SessionContext &model, bool includeDone)
{
    const BoardTasks board = co_await boardTasks(model, includeDone);
    co_return converted<TaskEntity>(board, [](const auto &task) { return taskEntity(task); });
}

QCoro::Task<QList<InvoiceEntity>> invoices(SessionContext &model)
{
    SessionContext *signedIn = co_await signedInModel(model);
    auto loading = signedIn->api().invoicesOverview(Operations::InvoicesOverview::Input{});
    const auto output = co_await std::move(loading);
    const auto overview = output.ok().body.json().result;
    QList<InvoiceEntity> result;
    for (const auto &bill : overview.bills)
        result.append(invoiceEntity(bill, false));
    for (const auto &offer : overview.offers)
        result.append(invoiceEntity(offer, true));
    std::stable_sort(result.begin(), result.end(),
                     [](const InvoiceEntity &a, const InvoiceEntity &b) { return a.issueDate > b.issueDate; });
    co_return result;
}

QCoro::Task<QList<ProjectEntity>> allProjects(SessionContext &model, int max)
{
    SessionContext *signedIn = co_await signedInModel(model);
    Client &api = signedIn->api();
    co_return co_await pagesUntil<ProjectEntity>(
        [&api](std::optional<QString> cursor) { return projectsPage(api, std::nullopt, 200, std::move(cursor)); }, max,
        [](const auto &item) { return projectEntity(item); });
}

QCoro::Task<QList<ContactEntity>> allContacts(SessionContext &model, int max)
{
    SessionContext *signedIn = co_await signedInModel(model);
    Client &api = signedIn->api();
    co_return co_await pagesUntil<ContactEntity>(
        [&api](std::optional<QString> cursor) { return contactsPage(api, std::nullopt, 100, std::move(cursor)); }, max,
        [](const auto &item) { return contactEntity(item); });
}

} // namespace Keldora::Desktop::RecordFetchers
