#pragma once

#include "Desktop/RecordEntities.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace Keldora {
class SessionContext;
}

// The reads of record lists that the desktop side shares: the queries, the search index and the
// assistant actions. Each waits for the signed-in model, then sends its request (or its pages) through
// the model's API client and returns a whole list or fails; nothing is kept between calls.
namespace Keldora::Desktop::RecordFetchers {

// Projects and contacts as the server finds them for `q` (none: no search), at most `limit`.
QCoro::Task<QList<ProjectEntity>> projects(SessionContext &model, std::optional<QString> q, int limit);
QCoro::Task<QList<ContactEntity>> contacts(SessionContext &model, std::optional<QString> q, int limit);
// The calendar from local midnight `daysBack` days ago to local midnight `daysAhead` days ahead,
// earliest first (equal starts in the server's order).
QCoro::Task<QList<AppointmentEntity>> appointments(SessionContext &model, int daysBack, int daysAhead);
// The task board's tasks (without the done ones unless `includeDone`), by due date, undated last.
QCoro::Task<QList<TaskEntity>> tasks(SessionContext &model, bool includeDone);
// Bills, then offers, newest issue date first.
QCoro::Task<QList<InvoiceEntity>> invoices(SessionContext &model);
// Every project or contact in pages of 200 or 100 until at least `max` are held. Paging stops as well
// on an empty page or a cursor met before, so that a server that repeats itself cannot keep it going.
QCoro::Task<QList<ProjectEntity>> allProjects(SessionContext &model, int max);
QCoro::Task<QList<ContactEntity>> allContacts(SessionContext &model, int max);

// The calendar window's bounds for `now` as the request writes them (UTC, to the second, "Z").
std::pair<QString, QString> appointmentWindow(const QDateTime &now, int daysBack, int daysAhead);

} // namespace Keldora::Desktop::RecordFetchers
