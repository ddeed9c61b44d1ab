#pragma once

#include "ApplicationModel/QuickSearch.h"

#include <QObject>

namespace Keldora {

class AppModel;

// The quick search sheet's state: the query as typed (nothing trimmed; blanks count), the server's
// hits for it, what the sheet shows in place of an empty list, and opening a hit.
class QuickSearchModel : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds searchPause{200};

    // What an empty list shows: the hint to type more, the notice that nothing was found, or nothing
    // (before the first answer and after a failure).
    enum class EmptyState { none, hint, noResults };
    static EmptyState emptyState(const QString &query, const std::optional<QuickSearchResult> &result);

    explicit QuickSearchModel(AppModel &model, QuickSearch::Pause wait = {}, QObject *parent = nullptr);

    // Takes over the query a caller left in the application model, once, while nothing is typed yet.
    void takePreparedQuery();

    const QString &query() const { return m_query; }
    void setQuery(const QString &query);
    const std::optional<QuickSearchResult> &result() const { return m_search.result(); }
    EmptyState emptyState() const { return emptyState(m_query, result()); }

    void openProject(qint64 id);
    void openContact(qint64 id);

Q_SIGNALS:
    void queryChanged();
    void resultChanged();

private:
    AppModel &m_model;
    QuickSearch m_search;
    QString m_query;
};

} // namespace Keldora
