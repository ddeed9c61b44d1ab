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
    if (!force && m_lastRun && m_lastRun->secsTo(m_now()) <= minimumSecondsBetweenRuns)
        return;
    m_running = true;
    const auto done = [this](bool succeeded) {
        m_running = false;
        if (succeeded)
            m_lastRun = m_now();
    };
    if (m_indexer)
        m_indexer(done);
    else
        done(true);
}

void SpotlightIndex::clear()
{
    m_lastRun.reset();
    if (m_clearer)
        m_clearer();
}

} // namespace Keldora
