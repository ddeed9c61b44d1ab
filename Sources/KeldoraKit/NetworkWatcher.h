#pragma once

#include <QNetworkInformation>

#include <functional>
#include <memory>
#include <optional>

namespace KeldoraKit {

// The system's view of the network path: whether there is a usable path, as it changes. The
// system's own monitor sits behind it; tests feed updates by hand.
class NetworkPathMonitor {
public:
    using Update = std::function<void(bool satisfied)>;

    virtual ~NetworkPathMonitor() = default;
    // Starts delivering updates, on the main thread; the monitor stops when it is destroyed.
    virtual void start(Update update) = 0;

    // The monitor over QNetworkInformation. Where no backend loads it never reports anything, so
    // the network counts as reachable.
    static std::unique_ptr<NetworkPathMonitor> system();
};

// Calls back when the network comes back after having been unavailable; the application starts
// the replay of queued writes from there. Independent of ConnectivityStatus, which learns about
// the server only from real requests.
class NetworkWatcher {
public:
    explicit NetworkWatcher(std::function<void()> onReconnect);
    NetworkWatcher(std::unique_ptr<NetworkPathMonitor> monitor, std::function<void()> onReconnect);
    ~NetworkWatcher();
    NetworkWatcher(const NetworkWatcher &) = delete;
    NetworkWatcher &operator=(const NetworkWatcher &) = delete;

    // Whether a reachability counts as a usable path; none for `Unknown`, which tells nothing.
    // A path counts once it leads beyond the local network (`Site`, `Online`).
    static std::optional<bool> isSatisfied(QNetworkInformation::Reachability reachability);

private:
    void pathUpdated(bool satisfied);

    std::function<void()> m_onReconnect;
    bool m_wasSatisfied = true;
    // Last, so that it stops before the rest goes.
    std::unique_ptr<NetworkPathMonitor> m_monitor;
};

} // namespace KeldoraKit
