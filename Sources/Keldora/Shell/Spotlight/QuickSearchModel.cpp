#include "QuickSearchModel.h"

#include "ApplicationModel/AppModel.h"
#include "UI/PlainText.h"

namespace Keldora {

QuickSearchModel::EmptyState QuickSearchModel::emptyState(const QString &query,
                                                          const std::optional<QuickSearchResult> &result)
{
    if (UI::characterCount(query) < QuickSearch::minimumLength)
        return EmptyState::hint;
    if (result && result->projects.isEmpty() && result->contacts.isEmpty())
        return EmptyState::noResults;
    return EmptyState::none;
}

QuickSearchModel::QuickSearchModel(AppModel &model, QuickSearch::Pause wait, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_search(model, searchPause, std::move(wait))
{
    connect(&m_search, &QuickSearch::resultChanged, this, &QuickSearchModel::resultChanged);
}

void QuickSearchModel::takePreparedQuery()
{
    if (!m_query.isEmpty() || m_model.searchQuery().isEmpty())
        return;
    const QString prepared = m_model.searchQuery();
    m_model.setSearchQuery(QString());
    setQuery(prepared);
}

void QuickSearchModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    Q_EMIT queryChanged();
    m_search.search(query);
}

void QuickSearchModel::openProject(qint64 id)
{
    m_model.open(SidebarItem::projects, Route::project(id));
}

void QuickSearchModel::openContact(qint64 id)
{
    m_model.open(SidebarItem::contacts, Route::contact(id));
}

} // namespace Keldora
