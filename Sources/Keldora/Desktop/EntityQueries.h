#pragma once

#include "Desktop/RecordEntities.h"

#include <QCoroTask>
#include <QList>

namespace Keldora {
class AppModel;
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

QCoro::Task<QList<ProjectEntity>> projectsFor(AppModel &model, QList<qint64> ids);
QCoro::Task<QList<ProjectEntity>> projectsMatching(AppModel &model, QString text);
QCoro::Task<QList<ProjectEntity>> suggestedProjects(AppModel &model);

QCoro::Task<QList<ContactEntity>> contactsFor(AppModel &model, QList<qint64> ids);
QCoro::Task<QList<ContactEntity>> contactsMatching(AppModel &model, QString text);
QCoro::Task<QList<ContactEntity>> suggestedContacts(AppModel &model);

QCoro::Task<QList<AppointmentEntity>> appointmentsFor(AppModel &model, QStringList ids);
QCoro::Task<QList<AppointmentEntity>> appointmentsMatching(AppModel &model, QString text);
QCoro::Task<QList<AppointmentEntity>> suggestedAppointments(AppModel &model);

QCoro::Task<QList<TaskEntity>> tasksFor(AppModel &model, QList<qint64> ids);
QCoro::Task<QList<TaskEntity>> tasksMatching(AppModel &model, QString text);
QCoro::Task<QList<TaskEntity>> suggestedTasks(AppModel &model);

QCoro::Task<QList<InvoiceEntity>> invoicesFor(AppModel &model, QList<qint64> ids);
QCoro::Task<QList<InvoiceEntity>> invoicesMatching(AppModel &model, QString text);
QCoro::Task<QList<InvoiceEntity>> suggestedInvoices(AppModel &model);

// Whether `field` holds `text`, both lower-cased in full and compared in one normal form; an empty
// text is contained in nothing.
bool containsText(const QString &field, const QString &text);

} // namespace Keldora::Desktop::EntityQueries
