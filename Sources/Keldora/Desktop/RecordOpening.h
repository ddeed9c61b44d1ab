#pragma once

#include "Desktop/AppIntents.h"

namespace Keldora::Desktop {

// The id a record has in the search index and in the desktop's results: its kind, a colon and its own
// id ("project:12", "appointment:crm:3").
QString entryId(const ProjectEntity &project);
QString entryId(const ContactEntity &contact);
QString entryId(const AppointmentEntity &appointment);
QString entryId(const TaskEntity &task);
QString entryId(const InvoiceEntity &invoice);

// Opens the record of an entry id in the main window: projects, contacts and invoices on their pages,
// an appointment or a task on its project's page (or in the calendar or the task list), after reading
// it to learn its project. An id of no known kind, or a record that is gone, fails with a German text.
QCoro::Task<> openRecord(WindowTarget window, QString id);

} // namespace Keldora::Desktop
