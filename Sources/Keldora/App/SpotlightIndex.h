#pragma once

#include <QDateTime>

#include <functional>
#include <optional>

namespace Keldora {

// Keeps the desktop's search index of the workspace's records fresh: at most one run at a time, and
// unless forced at most one run in 30 minutes. What a run indexes is the `indexer`'s business; while
// no indexer is installed a run only records its time.
class SpotlightIndex {
public:
    using Indexer = std::function<void(std::function<void()> done)>;
    using Clock = std::function<QDateTime()>;

    static constexpr qint64 minimumSecondsBetweenRuns = 1800;

    static SpotlightIndex &shared();
    explicit SpotlightIndex(Clock now = &QDateTime::currentDateTimeUtc) : m_now(std::move(now)) {}

    void setIndexer(Indexer indexer) { m_indexer = std::move(indexer); }
    void refresh(bool force);
    void clear();

    bool isRunning() const { return m_running; }
    const std::optional<QDateTime> &lastRun() const { return m_lastRun; }

private:
    Clock m_now;
    Indexer m_indexer;
    bool m_running = false;
    std::optional<QDateTime> m_lastRun;
};

} // namespace Keldora
