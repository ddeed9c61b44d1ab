#include "Desktop/RecordReading.h"

#include "ApplicationModel/AppModel.h"
#include "Desktop/IntentFrame.h"
#include "UI/Format.h"

#include "KeldoraKit/CalendarMath.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Calendar.h"

#include <algorithm>

namespace Keldora::Desktop {

using KeldoraKit::CalendarMath::localMoment;

AppointmentEntity appointmentEntity(const Components::Schemas::CalendarEvent &event)
{
    return {.id = event.source + u':' + QString::number(event.id),
            .title = event.title,
            .startsAt = localMoment(event.startsAt, event.allDay),
            .endsAt = localMoment(event.endsAt, event.allDay),
            .allDay = event.allDay,
            .location = event.location,
            .contactName = event.contactName,
            .projectId = event.projectId};
}

InvoiceEntity invoiceEntity(const Components::Schemas::InvoiceDetail &document, bool offer)
{
    return {.id = document.id,
            .number = document.number,
            .kind = offer ? InvoiceEntity::offerKind : InvoiceEntity::invoiceKind,
            .billingName = document.billingName,
            .amount = UI::Format::price(document.payableCents),
            .issueDate = KeldoraKit::CalendarMath::startOfCalendarDate(document.issueDate)};
}

QCoro::Task<CalendarEvents> calendarEvents(SessionContext &model, QString from, QString to)
{
    SessionContext *signedIn = co_await signedInModel(model);
    Operations::CalendarEvents::Input input;
    input.body.payload = {.from = std::move(from), .to = std::move(to)};
    auto loading = signedIn->api().calendarEvents(std::move(input));
    const auto output = co_await std::move(loading);
    co_return output.ok().body.json().result.events;
}

void sortByStart(CalendarEvents &events)
{
    std::stable_sort(events.begin(), events.end(),
                     [](const auto &a, const auto &b) { return a.startsAt < b.startsAt; });
}

QCoro::Task<BoardTasks> boardTasks(SessionContext &model, bool includeDone)
{
    SessionContext *signedIn = co_await signedInModel(model);
    auto loading = signedIn->api().tasksBoard(Operations::TasksBoard::Input{});
    const auto output = co_await std::move(loading);
    BoardTasks tasks = output.ok().body.json().result.tasks;
    tasks.removeIf([includeDone](const auto &task) { return !includeDone && task.done; });
    // An undated task counts as due at the most distant date: after every dated one.
    std::stable_sort(tasks.begin(), tasks.end(),
                     [](const auto &a, const auto &b) { return a.dueAt && (!b.dueAt || *a.dueAt < *b.dueAt); });
    co_return tasks;
}

} // namespace Keldora::Desktop
