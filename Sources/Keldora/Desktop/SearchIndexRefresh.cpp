#include "Desktop/SearchIndexRefresh.h"

#include "ApplicationModel/AppModel.h"
#include "ApplicationModel/SpotlightIndex.h"
#include "Desktop/RecordFetchers.h"
#include "Desktop/RecordOpening.h"

#include <QPointer>

namespace Keldora::Desktop {

struct RecordLists {
    QList<ProjectEntity> projects;
    QList<ContactEntity> contacts;
    QList<AppointmentEntity> appointments;
    QList<TaskEntity> tasks;
    QList<InvoiceEntity> invoices;
};

namespace {

constexpr int maxProjects = 3000;
constexpr int maxContacts = 3000;

template <class Entity>
void appendEntries(QList<SearchEntry> &entries, const QList<Entity> &records)
{
    for (const Entity &record : records) {
        const RecordDisplay display = record.display();
        const SearchAttributes attributes = record.attributes();
        entries.append({entryId(record), display.title, display.subtitle, display.symbol, attributes.contentDescription,
                        attributes.keywords});
    }
}

// Waits for `task` and keeps its list unless an earlier kind failed; keeps the first failure.
template <class List>
QCoro::Task<> collect(QCoro::Task<List> task, List &target, std::exception_ptr &failure)
{
    try {
        List list = co_await std::move(task);
        if (!failure)
            target = std::move(list);
    } catch (...) {
        if (!failure)
            failure = std::current_exception();
    }
}

// The five kinds fetched side by side; every fetch is waited for, so that none outlives the run, and
// the first failure in the order of the kinds is passed on.
QCoro::Task<RecordLists> fetchAll(SessionContext &model)
{
    auto projects = RecordFetchers::allProjects(model, maxProjects);
    auto contacts = RecordFetchers::allContacts(model, maxContacts);
    auto appointments = RecordFetchers::appointments(model, 30, 365);
    auto tasks = RecordFetchers::tasks(model, false);
    auto invoices = RecordFetchers::invoices(model);
    RecordLists lists;
    std::exception_ptr failure;
    co_await collect(std::move(projects), lists.projects, failure);
    co_await collect(std::move(contacts), lists.contacts, failure);
    co_await collect(std::move(appointments), lists.appointments, failure);
    co_await collect(std::move(tasks), lists.tasks, failure);
    co_await collect(std::move(invoices), lists.invoices, failure);
    if (failure)
        std::rethrow_exception(failure);
    co_return lists;
}

} // namespace

QList<SearchEntry> searchEntries(const RecordLists &lists)
{
    QList<SearchEntry> entries;
    appendEntries(entries, lists.projects);
    appendEntries(entries, lists.contacts);
    appendEntries(entries, lists.appointments);
    appendEntries(entries, lists.tasks);
    appendEntries(entries, lists.invoices);
    return entries;
}

SearchIndexRefresh::SearchIndexRefresh(SessionContext &model, SearchIndexFile file, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_file(std::move(file))
{
}

void SearchIndexRefresh::install(SpotlightIndex &index)
{
    const QPointer<SearchIndexRefresh> self(this);
    index.setIndexer([self](std::function<void(bool)> done) {
        if (!self) {
            done(false);
            return;
        }
        [](QPointer<SearchIndexRefresh> refresh, std::function<void(bool)> finished) -> QCoro::Task<> {
            finished(co_await refresh->run());
        }(self, std::move(done));
    });
    index.setClearer([self] {
        if (self)
            self->clear();
    });
}

QCoro::Task<bool> SearchIndexRefresh::run()
{
    const QPointer<SearchIndexRefresh> self(this);
    const quint64 generation = ++m_generation;
    RecordLists lists;
    try {
        lists = co_await fetchAll(m_model);
    } catch (...) {
        co_return false; // the index keeps what it holds; the next refresh tries again
    }
    if (!self || generation != m_generation)
        co_return false; // cleared meanwhile: nothing of this run is written
    co_return m_file.replaceAll(searchEntries(lists));
}

void SearchIndexRefresh::clear()
{
    ++m_generation;
    m_file.clear();
}

} // namespace Keldora::Desktop
