#include "ReconnectReloads.h"

#include <algorithm>

namespace KeldoraKit {

ReconnectReloads::ReconnectReloads(std::function<QDateTime()> now)
    : m_now(std::move(now))
{
}

std::chrono::seconds ReconnectReloads::pauseBeforeReload()
{
    if (!m_lastReload || m_now() >= m_lastReload->addSecs(heldAfter.count()))
        m_pause = std::chrono::seconds(0);
    else
        m_pause = m_pause.count() == 0 ? std::chrono::seconds(1) : std::min(m_pause * 2, longestPause);
    return m_pause;
}

void ReconnectReloads::reloaded()
{
    m_lastReload = m_now();
}

} // namespace KeldoraKit
