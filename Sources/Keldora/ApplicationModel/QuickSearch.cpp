#include "QuickSearch.h"

#include "UI/PlainText.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Search.h"
#include "KeldoraAPI/Runtime/Pause.h"

#include <QPointer>

namespace Keldora {

QuickSearch::QuickSearch(UI::ScreenContext &context, std::chrono::milliseconds pause, Pause wait, QObject *parent)
    : QObject(parent)
    , m_context(context)
    , m_pause(pause)
    , m_wait(wait ? std::move(wait)
                  : Pause([this](std::chrono::milliseconds time) { return KeldoraAPI::pauseOn(this, time); }))
{
}

void QuickSearch::search(const QString &query)
{
    cancel();
    run(m_generation, query);
}

void QuickSearch::cancel()
{
    ++m_generation;
    if (m_loading) {
        setResult(std::nullopt);
        setLoading(false);
    }
}

QCoro::Task<> QuickSearch::run(quint64 generation, QString query)
{
    if (UI::characterCount(query) < minimumLength) {
        setResult(std::nullopt);
        co_return;
    }
    const QPointer<QuickSearch> self(this);
    auto pausing = m_wait(m_pause);
    co_await std::move(pausing);
    if (!self || generation != m_generation)
        co_return;

    setLoading(true);
    std::optional<QuickSearchResult> found;
    try {
        auto asking = m_context.api().searchQuick(Operations::SearchQuick::Input::Body{{.q = query}});
        const auto output = co_await std::move(asking);
        found = output.ok().body.json().result;
    } catch (...) {
        found.reset(); // any failure leaves no hits
    }
    if (!self || generation != m_generation)
        co_return;
    setResult(std::move(found));
    setLoading(false);
}

void QuickSearch::setResult(std::optional<QuickSearchResult> result)
{
    if (m_result == result)
        return;
    m_result = std::move(result);
    Q_EMIT resultChanged();
}

void QuickSearch::setLoading(bool loading)
{
    if (m_loading == loading)
        return;
    m_loading = loading;
    Q_EMIT loadingChanged();
}

} // namespace Keldora
