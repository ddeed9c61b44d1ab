#pragma once

#include <QDateTime>

#include <chrono>
#include <functional>
#include <optional>

namespace KeldoraKit {

// When the reload of every view after the server came back goes. The first, and the first after a
// connection that held (no such reload for `heldAfter`), at once; each one after it, should the server
// go and come back again meanwhile (a read whose replies are lost counts as its going, the next request
// answered as its coming back), waits twice as long as the last one did: one second, then two, four, up
// to `longestPause`, as the refresh of a session does. So a read whose replies are lost costs a few
// reloads a minute, not one per answer.
class ReconnectReloads {
public:
    static constexpr std::chrono::seconds longestPause{16};
    static constexpr std::chrono::seconds heldAfter = 2 * longestPause;

    explicit ReconnectReloads(std::function<QDateTime()> now);

    // The pause before the reload of a reconnect that comes now.
    std::chrono::seconds pauseBeforeReload();
    // The reload went now.
    void reloaded();

private:
    std::function<QDateTime()> m_now;
    std::optional<QDateTime> m_lastReload;
    std::chrono::seconds m_pause{0};
};

} // namespace KeldoraKit
