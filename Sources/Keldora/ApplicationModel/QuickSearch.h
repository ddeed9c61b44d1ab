#pragma once

#include "UI/ScreenContext.h"

#include "KeldoraAPI/Operations/Search.h"

#include <QCoroTask>
#include <QObject>
#include <QString>

#include <chrono>
#include <functional>
#include <optional>

namespace Keldora {

// The projects and contacts the server's quick search finds for one query, each in server order.
using QuickSearchResult = Operations::SearchQuick::OutputOk::Body::JsonPayload::ResultPayload;

// The server's quick search behind a search field: each new query cancels the search under way, waits
// for a pause in typing and then asks the server once. A query shorter than two characters asks
// nothing and clears the hits. Failures are silent: they leave no hits and stop the spinner.
class QuickSearch : public QObject {
    Q_OBJECT

public:
    // Waits the pause in typing; tests pass a wait they release themselves.
    using Pause = std::function<QCoro::Task<>(std::chrono::milliseconds)>;
    static constexpr qsizetype minimumLength = 2;

    QuickSearch(UI::ScreenContext &context, std::chrono::milliseconds pause, Pause wait = {},
                QObject *parent = nullptr);

    // Starts over for `query`, sent exactly as given. A request still under way counts as cancelled:
    // its hits and its spinner go, and its answer is dropped.
    void search(const QString &query);
    // Ends the search under way, as a new query would, without starting another: nothing more is sent.
    void cancel();

    const std::optional<QuickSearchResult> &result() const { return m_result; }
    bool loading() const { return m_loading; }

Q_SIGNALS:
    void resultChanged();
    void loadingChanged();

private:
    QCoro::Task<> run(quint64 generation, QString query);
    void setResult(std::optional<QuickSearchResult> result);
    void setLoading(bool loading);

    UI::ScreenContext &m_context;
    std::chrono::milliseconds m_pause;
    Pause m_wait;
    quint64 m_generation = 0;
    std::optional<QuickSearchResult> m_result;
    bool m_loading = false;
};

} // namespace Keldora
