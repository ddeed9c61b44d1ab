#pragma once

#include "ApplicationModel/QuickSearch.h"
#include "Shell/Spotlight/SpotlightHits.h"

#include <QObject>

namespace Keldora {

class AppModel;

// The state of one opening of the command palette: the query as typed, the server's hits for it,
// the highlighted entry and what choosing an entry does. The list is worked out afresh from the
// query, the hits and the user's role whenever it is asked for.
class SpotlightModel : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds searchPause{160};

    explicit SpotlightModel(AppModel &model, QuickSearch::Pause wait = {}, QObject *parent = nullptr);

    const QString &query() const { return m_query; }
    // A new query highlights the first entry again and restarts the server search.
    void setQuery(const QString &query);

    QList<SpotlightHit> hits() const;
    int selected() const { return m_selected; }
    bool loading() const { return m_search.loading(); }
    const std::optional<QuickSearchResult> &result() const { return m_search.result(); }

    // Moves the highlight by `delta`, wrapping at both ends; nothing on an empty list.
    void move(int delta);
    // The pointer highlights the entry under it.
    void select(int index);
    // Closes the palette and runs the highlighted entry; nothing when no entry is highlighted.
    void runSelected();
    // A click: highlights the entry, then runs it.
    void choose(int index);
    // Hides the palette from inside.
    void close();
    // The palette is going away: its server search ends where it is.
    void stopSearching() { m_search.cancel(); }

Q_SIGNALS:
    // The list may have changed: the query, the server's hits or the user's role did.
    void hitsChanged();
    void selectedChanged();
    void loadingChanged();
    // Sent just before the palette hides on its own account.
    void closing();

private:
    AppModel &m_model;
    QuickSearch m_search;
    QString m_query;
    int m_selected = 0;
};

} // namespace Keldora
