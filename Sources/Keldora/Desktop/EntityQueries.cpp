#include "Desktop/EntityQueries.h"

#include "ApplicationModel/AppModel.h"
#include "Desktop/IntentFrame.h"
#include "Desktop/RecordFetchers.h"
#include "Desktop/RecordReading.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Contacts/ContactsGet.h"
#include "KeldoraAPI/Operations/Projects/ProjectsGet.h"

namespace Keldora::Desktop::EntityQueries {
namespace {

// The records whose id is among `ids`, in the fetched order, each once.
template <class Entity, class Id>
QList<Entity> kept(const QList<Entity> &records, const QList<Id> &ids)
{
    QList<Entity> result;
    for (const Entity &record : records) {
        if (ids.contains(record.id))
            result.append(record);
    }
    return result;
}

// The records whose first field, or else their optional second field, holds `text`.
template <class Entity, class First, class Second>
QList<Entity> matching(const QList<Entity> &records, const QString &text, First first, Second second)
{
    QList<Entity> result;
    for (const Entity &record : records) {
        const std::optional<QString> other = second(record);
        if (containsText(first(record), text) || (other && containsText(*other, text)))
            result.append(record);
    }
    return result;
}

// One read per id, in the given order; an id that cannot be read is left out.
template <class Entity, class Read>
QCoro::Task<QList<Entity>> readEach(SessionContext &model, QList<qint64> ids, Read read)
{
    SessionContext *signedIn = co_await signedInModel(model);
    QList<Entity> result;
    for (const qint64 id : ids) {
        try {
            result.append(co_await read(signedIn->api(), id));
        } catch (...) {
            // An id that cannot be read (gone, not allowed) is simply not found.
        }
    }
    co_return result;
}

QCoro::Task<ProjectEntity> readProject(Client &api, qint64 id)
{
    auto reading = api.projectsGet(Operations::ProjectsGet::InputBody{{.id = id}});
    const auto output = co_await std::move(reading);
    const auto &project = output.ok().body.json().result.project;
    co_return ProjectEntity{.id = project.id,
                            .title = project.title,
                            .contactName = project.contact.name,
                            .eventDate = project.eventDate,
                            .location = project.location};
}

QCoro::Task<ContactEntity> readContact(Client &api, qint64 id)
{
    Operations::ContactsGet::Input input;
    input.body.payload = {.id = id};
    auto reading = api.contactsGet(std::move(input));
    const auto output = co_await std::move(reading);
    co_return contactEntity(output.ok().body.json().result.contact);
}

} // namespace

bool containsText(const QString &field, const QString &text)
{
    if (text.isEmpty())
        return false;
    const auto folded = [](const QString &value) { return value.normalized(QString::NormalizationForm_C).toLower(); };
    return folded(field).contains(folded(text));
}

QCoro::Task<QList<ProjectEntity>> projectsFor(SessionContext &model, QList<qint64> ids)
{
    return readEach<ProjectEntity>(model, std::move(ids), &readProject);
}

QCoro::Task<QList<ProjectEntity>> projectsMatching(SessionContext &model, QString text)
{
    return RecordFetchers::projects(model, std::move(text), suggestionCount);
}

QCoro::Task<QList<ProjectEntity>> suggestedProjects(SessionContext &model)
{
    return RecordFetchers::projects(model, std::nullopt, suggestionCount);
}

QCoro::Task<QList<ContactEntity>> contactsFor(SessionContext &model, QList<qint64> ids)
{
    return readEach<ContactEntity>(model, std::move(ids), &readContact);
}

QCoro::Task<QList<ContactEntity>> contactsMatching(SessionContext &model, QString text)
{
    return RecordFetchers::contacts(model, std::move(text), suggestionCount);
}

QCoro::Task<QList<ContactEntity>> suggestedContacts(SessionContext &model)
{
    return RecordFetchers::contacts(model, std::nullopt, suggestionCount);
}

QCoro::Task<QList<AppointmentEntity>> appointmentsFor(SessionContext &model, QStringList ids)
{
    co_return kept(co_await RecordFetchers::appointments(model, 365, 365), ids);
}

QCoro::Task<QList<AppointmentEntity>> appointmentsMatching(SessionContext &model, QString text)
{
    co_return matching(
        co_await RecordFetchers::appointments(model, 30, 180), text,
        [](const AppointmentEntity &entity) { return entity.title; },
        [](const AppointmentEntity &entity) { return entity.contactName; });
}

QCoro::Task<QList<AppointmentEntity>> suggestedAppointments(SessionContext &model)
{
    co_return firstSuggestions(co_await RecordFetchers::appointments(model, 0, 60));
}

QCoro::Task<QList<TaskEntity>> tasksFor(SessionContext &model, QList<qint64> ids)
{
    co_return kept(co_await RecordFetchers::tasks(model, true), ids);
}

QCoro::Task<QList<TaskEntity>> tasksMatching(SessionContext &model, QString text)
{
    co_return matching(
        co_await RecordFetchers::tasks(model, false), text, [](const TaskEntity &entity) { return entity.title; },
        [](const TaskEntity &entity) { return entity.projectTitle; });
}

QCoro::Task<QList<TaskEntity>> suggestedTasks(SessionContext &model)
{
    co_return firstSuggestions(co_await RecordFetchers::tasks(model, false));
}

QCoro::Task<QList<InvoiceEntity>> invoicesFor(SessionContext &model, QList<qint64> ids)
{
    co_return kept(co_await RecordFetchers::invoices(model), ids);
}

QCoro::Task<QList<InvoiceEntity>> invoicesMatching(SessionContext &model, QString text)
{
    co_return matching(
        co_await RecordFetchers::invoices(model), text, [](const InvoiceEntity &entity) { return entity.number; },
        [](const InvoiceEntity &entity) { return entity.billingName; });
}

QCoro::Task<QList<InvoiceEntity>> suggestedInvoices(SessionContext &model)
{
    co_return firstSuggestions(co_await RecordFetchers::invoices(model));
}

} // namespace Keldora::Desktop::EntityQueries
