#pragma once

// The record entities built from the server's records. Include in sources only: it brings the
// generated types.
#include "Desktop/RecordEntities.h"

#include "KeldoraAPI/Operations/Tasks/TasksBoard.h"
#include "KeldoraAPI/Schemas/CalendarEvent.h"
#include "KeldoraAPI/Schemas/InvoiceDetail.h"

#include <QCoroTask>

namespace Keldora {
class SessionContext;
}

namespace Keldora::Desktop {

using CalendarEvents = QList<Components::Schemas::CalendarEvent>;
using BoardTasks = decltype(Operations::TasksBoard::OutputOk::Body::JsonPayload::ResultPayload::tasks);

// The calendar between two instants written as the request takes them, after the sign-in wait, in the
// server's order.
QCoro::Task<CalendarEvents> calendarEvents(SessionContext &model, QString from, QString to);
// The events earliest first; equal starts keep their order.
void sortByStart(CalendarEvents &events);
// The task board's tasks (without the done ones unless `includeDone`), after the sign-in wait, by due
// date with the undated ones last; equal due dates keep the server's order.
QCoro::Task<BoardTasks> boardTasks(SessionContext &model, bool includeDone);

AppointmentEntity appointmentEntity(const Components::Schemas::CalendarEvent &event);
InvoiceEntity invoiceEntity(const Components::Schemas::InvoiceDetail &document, bool offer);

// A task of the task board ("tasks.board"): its project's title when it has one.
template <class BoardTask>
TaskEntity taskEntity(const BoardTask &task)
{
    return {.id = task.id,
            .title = task.title,
            .dueAt = task.dueAt,
            .done = task.done,
            .projectTitle = task.project ? std::optional(task.project->title) : std::nullopt,
            .projectId = task.projectId};
}

// An item of the projects list.
template <class ListItem>
ProjectEntity projectEntity(const ListItem &item)
{
    return {.id = item.id,
            .title = item.title,
            .contactName = item.contactName,
            .eventDate = item.eventDate,
            .location = item.location};
}

// An item of the contacts list or the contact of "contacts.get".
template <class Contact>
ContactEntity contactEntity(const Contact &contact)
{
    return {.id = contact.id, .name = contact.name, .email = contact.email, .phone = contact.phone};
}

} // namespace Keldora::Desktop
