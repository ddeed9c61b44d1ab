#pragma once

#include "Desktop/RecordEntities.h"

#include <QCoroTask>
#include <QList>

namespace Keldora {
class SessionContext;
}

// Identifiers, a search text or nothing turned into records, one family per kind. Projects and
// contacts are read one by one and searched on the server; appointments, tasks and invoices are
// fetched as one list and filtered here.
namespace Keldora::Desktop::EntityQueries {

// How many records a suggestion list holds.
inline constexpr int suggestionCount = 20;

// The first `suggestionCount` of `records`.
template <class Record>
QList<Record> firstSuggestions(QList<Record> records)
{
    if (records.size() > suggestionCount)
        records.resize(suggestionCount);
    return records;
}

QCoro::Task<QList<ProjectEntity>> projectsFor(SessionContext &model, QList<qint64> ids);
QCoro::Task<QList<ProjectEntity>> projectsMatching(SessionContext &model, QString text);
QCoro::Task<QList<ProjectEntity>> suggestedProjects(SessionContext &model);

QCoro::Task<QList<ContactEntity>> contactsFor(SessionContext &model, QList<qint64> ids);
QCoro::Task<QList<ContactEntity>> contactsMatching(SessionContext &model, QString text);
QCoro::Task<QList<ContactEntity>> suggestedContacts(SessionContext &model);

QCoro::Task<QList<AppointmentEntity>> appointmentsFor(SessionContext &model, QStringList ids);
QCoro::Task<QList<AppointmentEntity>> appointmentsMatching(SessionContext &model, QString text);
QCoro::Task<QList<AppointmentEntity>> suggestedAppointments(SessionContext &model);

QCoro::Task<QList<TaskEntity>> tasksFor(SessionContext &model, QList<qint64> ids);
QCoro::Task<QList<TaskEntity>> tasksMatching(SessionContext &model, QString text);
QCoro::Task<QList<TaskEntity>> suggestedTasks(SessionContext &model);

QCoro::Task<QList<InvoiceEntity>> invoicesFor(SessionContext &model, QList<qint64> ids);
QCoro::Task<QList<InvoiceEntity>> invoicesMatching(SessionContext &model, QString text);
QCoro::Task<QList<InvoiceEntity>> suggestedInvoices(SessionContext &model);

// Whether `field` holds `text`, both lower-cased in full and compared in one normal form; an empty
// text is contained in nothing.
bool containsText(const QString &field, const QString &text);

} // namespace Keldora::Desktop::EntityQueries
