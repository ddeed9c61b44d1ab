#include "SpotlightModel.h"

#include "ApplicationModel/AppModel.h"
#include "UI/PlainText.h"

namespace Keldora {

SpotlightModel::SpotlightModel(AppModel &model, QuickSearch::Pause wait, QObject *parent)
    : QObject(parent)
    , m_model(model)
    , m_search(model, searchPause, std::move(wait))
{
    connect(&m_search, &QuickSearch::resultChanged, this, &SpotlightModel::hitsChanged);
    connect(&m_search, &QuickSearch::loadingChanged, this, &SpotlightModel::loadingChanged);
    connect(&model, &AppModel::rolesChanged, this, &SpotlightModel::hitsChanged);
}

void SpotlightModel::setQuery(const QString &query)
{
    if (query == m_query)
        return;
    m_query = query;
    select(0);
    Q_EMIT hitsChanged();
    m_search.search(UI::trimmedSpacesAndTabs(query));
}

QList<SpotlightHit> SpotlightModel::hits() const
{
    return spotlightHits(m_query, m_search.result(), m_model.isSuperAdmin());
}

void SpotlightModel::move(int delta)
{
    const auto count = int(hits().size());
    if (count == 0)
        return;
    select(((m_selected + delta) % count + count) % count);
}

void SpotlightModel::select(int index)
{
    if (index == m_selected)
        return;
    m_selected = index;
    Q_EMIT selectedChanged();
}

void SpotlightModel::runSelected()
{
    const QList<SpotlightHit> list = hits();
    if (m_selected < 0 || m_selected >= list.size())
        return;
    // Hiding may end this palette; what runs next needs only the application model.
    const auto run = list.at(m_selected).run;
    AppModel &model = m_model;
    close();
    run(model);
}

void SpotlightModel::choose(int index)
{
    select(index);
    runSelected();
}

void SpotlightModel::close()
{
    Q_EMIT closing();
    m_model.setShown(AppModel::Overlay::spotlight, false);
}

} // namespace Keldora
