#pragma once

#include "Desktop/SearchIndexFile.h"

#include <QCoroTask>
#include <QObject>

namespace Keldora {
class SessionContext;
class SpotlightIndex;
} // namespace Keldora

namespace Keldora::Desktop {

struct RecordLists;

// Fills the search index file from the server: projects and contacts (up to about 3000 each),
// appointments from 30 days back to 365 ahead, open tasks and every invoice and offer, fetched side by
// side, then written in one go. A run that fails leaves the index as it was. Clearing cancels a run
// in progress, so that nothing of a signed-out workspace is written after the index was emptied.
class SearchIndexRefresh : public QObject {
    Q_OBJECT

public:
    SearchIndexRefresh(SessionContext &model, SearchIndexFile file, QObject *parent = nullptr);

    // Makes `index` run this refresh and this clearing.
    void install(SpotlightIndex &index);
    // One run; true when the index holds the fetched records afterwards.
    QCoro::Task<bool> run();
    // Cancels a run in progress and empties the index.
    void clear();

private:
    SessionContext &m_model;
    SearchIndexFile m_file;
    quint64 m_generation = 0;
};

// The entries of the fetched records, in the order projects, contacts, appointments, tasks, invoices.
QList<SearchEntry> searchEntries(const RecordLists &lists);

} // namespace Keldora::Desktop
