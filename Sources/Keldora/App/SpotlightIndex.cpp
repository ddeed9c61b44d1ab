/*
 * Opens a run in `refresh` and ends it when the indexer calls `done`; until then further calls
 * return.
 */
#include "SpotlightIndex.h"

namespace Keldora {

SpotlightIndex &SpotlightIndex::shared()
{
    static SpotlightIndex index;
    return index;
}

void SpotlightIndex::refresh(bool force)
{
    if (m_running)
        return;
    const QDateTime now = m_now();
    // After 1800 s it is still too soon, after 1801 s a run starts.
    if (!force && m_lastRun && m_lastRun->secsTo(now) <= minimumSecondsBetweenRuns)
        return;
    m_running = true;
    m_lastRun = now;
    const auto done = [this] { m_running = false; };
    if (m_indexer)
        m_indexer(done);
    else
        done();
}

void SpotlightIndex::clear()
{
    // Lets the next unforced refresh run at once; a run in progress goes on.
    m_lastRun.reset();
}

} // namespace Keldora
