#include "ConnectivityStatus.h"

#include <QCoreApplication>
#include <QPointer>

#include <utility>

namespace KeldoraKit {

QString ConnectivityStatus::State::description() const
{
    switch (m_case) {
    case Case::failed: return QStringLiteral("failed(%1)").arg(m_failureText);
    case Case::online: return QStringLiteral("online");
    case Case::offline: return QStringLiteral("offline");
    case Case::syncing: return QStringLiteral("syncing");
    case Case::synced: return QStringLiteral("synced");
    }
    return {};
}

ConnectivityStatus::ConnectivityStatus(std::chrono::milliseconds hideDelay, QObject *parent)
    : QObject(parent)
{
    m_hideTimer.setSingleShot(true);
    m_hideTimer.setTimerType(Qt::PreciseTimer);
    m_hideTimer.setInterval(hideDelay);
    connect(&m_hideTimer, &QTimer::timeout, this, &ConnectivityStatus::hideTimerEnded);
}

ConnectivityStatus &ConnectivityStatus::shared()
{
    // Owned by the application object, so that its timer goes before the event dispatcher does.
    static QPointer<ConnectivityStatus> instance;
    if (!instance)
        instance = new ConnectivityStatus(defaultHideDelay, QCoreApplication::instance());
    return *instance;
}

void ConnectivityStatus::reportOffline()
{
    m_wasOffline = true;
    m_hideTimer.stop();
    updateState(State::offline());
}

void ConnectivityStatus::reportOnline()
{
    if (!isOffline())
        return;
    updateState(m_pending > 0 ? State::syncing() : State::online());
    if (m_onReconnected)
        m_onReconnected();
    // The callback may have changed the count (a replay that finished at once).
    if (m_pending == 0)
        finishSync(std::nullopt);
}

void ConnectivityStatus::setPending(qint64 count)
{
    updatePending(count);
    if (count < 1)
        return;
    const State::Case current = m_state.currentCase();
    if (current != State::Case::offline && current != State::Case::syncing)
        updateState(State::syncing());
}

void ConnectivityStatus::finishSync(const std::optional<QString> &failed)
{
    if (failed) {
        // A running hide timer keeps running; it only ever hides `synced`.
        updateState(State::failed(*failed));
        return;
    }
    if (m_wasOffline) {
        m_wasOffline = false;
        showSynced();
        return;
    }
    switch (m_state.currentCase()) {
    case State::Case::online: break;
    case State::Case::syncing: showSynced(); break;
    case State::Case::offline:
    case State::Case::synced:
    case State::Case::failed: updateState(State::online()); break;
    }
}

void ConnectivityStatus::showSynced()
{
    if (!m_unansweredReads.isEmpty()) {
        m_syncedOnceAnswered = true;
        updateState(State::online());
        return;
    }
    updateState(State::synced());
    restartHideTimer();
}

void ConnectivityStatus::resetPending()
{
    m_unansweredReads.clear();
    m_syncedOnceAnswered = false;
    updatePending(0);
}

void ConnectivityStatus::reportReadUnanswered(const QString &read, quint64 asker)
{
    if (asker == KeldoraAPI::ResumeContext::none || m_shownAskers.contains(asker))
        m_unansweredReads[read].insert(asker);
}

void ConnectivityStatus::reportReadAnswered(const QString &read)
{
    if (m_unansweredReads.remove(read))
        readsSettled();
}

void ConnectivityStatus::askerShown(quint64 asker)
{
    m_shownAskers.insert(asker);
}

void ConnectivityStatus::askerLeft(quint64 asker)
{
    if (!m_shownAskers.remove(asker))
        return;
    const bool counted = m_unansweredReads.removeIf([asker](auto entry) {
        entry.value().remove(asker);
        return entry.value().isEmpty();
    }) > 0;
    if (counted)
        readsSettled();
}

void ConnectivityStatus::readsSettled()
{
    if (!m_unansweredReads.isEmpty())
        return;
    if (std::exchange(m_syncedOnceAnswered, false) && m_state.currentCase() == State::Case::online)
        showSynced();
}

void ConnectivityStatus::updateState(State state)
{
    if (state == m_state)
        return;
    m_state = std::move(state);
    emit stateChanged(m_state);
}

void ConnectivityStatus::updatePending(qint64 count)
{
    if (count == m_pending)
        return;
    m_pending = count;
    emit pendingChanged(m_pending);
}

void ConnectivityStatus::restartHideTimer()
{
    m_hideTimer.start();
}

void ConnectivityStatus::hideTimerEnded()
{
    if (m_state.currentCase() == State::Case::synced)
        updateState(State::online());
}

} // namespace KeldoraKit
