#pragma once

#include "Shell/TopBar/NotificationRules.h"

#include <QCoroTask>
#include <QObject>
#include <QTimer>

#include <chrono>
#include <optional>

namespace Keldora {

class AppModel;
class DockBadge;

// What the notification bell shows and does. While running it loads the feed at once, again one
// interval after each load, and at once after a change of what the feed tells of (a newer load makes an
// older one count for nothing). A load that fails changes nothing and tells nobody. Each successful
// load sets the launcher badge; leaving the signed-in state clears it, so that the next user never
// sees the last one's count.
class NotificationBellModel : public QObject {
    Q_OBJECT

public:
    static constexpr std::chrono::milliseconds defaultInterval = std::chrono::seconds(60);

    NotificationBellModel(AppModel &model, DockBadge &badge, std::chrono::milliseconds interval = defaultInterval,
                          QObject *parent = nullptr);

    const std::optional<NotificationRules::Feed> &feed() const { return m_feed; }

    // Loading while the bell is on screen.
    void start();
    void stop();

    // "Alle gelesen": asks the server through the action runner; the reload that a success causes
    // brings the new state.
    void markAllRead();
    // Leads to what the entry is about: an inquiry's project, the invoice a plan could not number, or
    // the inbox for a message.
    void open(const NotificationRules::Item &item);

Q_SIGNALS:
    void feedChanged();

private:
    void restart();
    QCoro::Task<> load(quint64 generation);

    AppModel &m_model;
    DockBadge &m_badge;
    QTimer m_pause;
    bool m_running = false;
    quint64 m_generation = 0;
    std::optional<NotificationRules::Feed> m_feed;
};

} // namespace Keldora
