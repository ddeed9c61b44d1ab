#pragma once

#include "KeldoraAPI/Runtime/ResumeContext.h"

#include <QHash>
#include <QObject>
#include <QSet>
#include <QString>
#include <QTimer>

#include <chrono>
#include <functional>
#include <optional>

namespace KeldoraKit {

// The one record of whether the server can be reached and how the replay of queued writes went;
// the sync indicator shows it. A main-thread object: the offline store and the offline middleware
// report to it, and views observe `state` and `pending`. Signals fire only on a real change.
class ConnectivityStatus : public QObject {
    Q_OBJECT

public:
    // What the indicator shows. In `online` it shows nothing.
    class State {
    public:
        enum class Case { failed, online, offline, syncing, synced };

        State() = default;
        static State failed(QString text) { return State(Case::failed, std::move(text)); }
        static State online() { return State(Case::online); }
        static State offline() { return State(Case::offline); }
        static State syncing() { return State(Case::syncing); }
        static State synced() { return State(Case::synced); }

        Case currentCase() const { return m_case; }
        // The text to show in `failed`; empty in every other case.
        const QString &failureText() const { return m_failureText; }
        // "online", "failed(<text>)", ...: for logs and test output.
        QString description() const;

        friend bool operator==(const State &, const State &) = default;

    private:
        explicit State(Case stateCase, QString text = {})
            : m_case(stateCase)
            , m_failureText(std::move(text))
        {
        }

        Case m_case = Case::online;
        QString m_failureText;
    };

    static constexpr std::chrono::milliseconds defaultHideDelay = std::chrono::seconds(3);

    // Tests pass a shorter hide delay; the application uses `shared()`.
    explicit ConnectivityStatus(std::chrono::milliseconds hideDelay = defaultHideDelay, QObject *parent = nullptr);

    // The process-wide instance, created on first use and owned by the application object.
    static ConnectivityStatus &shared();

    Q_PROPERTY(KeldoraKit::ConnectivityStatus::State state READ state NOTIFY stateChanged)
    Q_PROPERTY(qint64 pending READ pending NOTIFY pendingChanged)
    Q_PROPERTY(bool offline READ isOffline NOTIFY stateChanged)

    const State &state() const { return m_state; }
    qint64 pending() const { return m_pending; }
    bool isOffline() const { return m_state.currentCase() == State::Case::offline; }
    bool isHideTimerActive() const { return m_hideTimer.isActive(); }

    // Run inside reportOnline() when a request gets through again after the server was unreachable.
    // It should only start work (the replay) and return.
    void setOnReconnected(std::function<void()> callback) { m_onReconnected = std::move(callback); }

    // A request could not reach the server.
    void reportOffline();
    // The application started with a stored session that could not be restored.
    void reportOfflineAtStart() { reportOffline(); }
    // A request got a reply, whatever its status.
    void reportOnline();
    // The queue length after an enqueue or a replayed entry.
    void setPending(qint64 count);
    // The end of a replay; with a text when some writes were rejected.
    void finishSync(const std::optional<QString> &failed);
    // The store was emptied: `pending` drops to 0, the reads unanswered are forgotten, and `state` is left
    // alone.
    void resetPending();
    // A read (an operation with its request) found no answer, asked in the context of `asker`
    // (`KeldoraAPI::ResumeContext`: a view's own, or none for the program's); and a read got one,
    // whoever asked it. While a read that found none is not answered again, the end of a sync does not
    // say that everything is synchronised (the view that shows it lacks what the server holds):
    // `synced` comes once the last of them is answered or no longer counts.
    void reportReadUnanswered(const QString &read, quint64 asker = KeldoraAPI::ResumeContext::none);
    void reportReadAnswered(const QString &read);
    // A view's reads count while it is shown, from `askerShown` until `askerLeft` (hidden or gone):
    // then what it asked without an answer counts no more, and neither does what it asked while not shown.
    // The program's own reads (asked in no context) count until they are answered.
    void askerShown(quint64 asker);
    void askerLeft(quint64 asker);

signals:
    void stateChanged(const KeldoraKit::ConnectivityStatus::State &state);
    void pendingChanged(qint64 pending);

private:
    void updateState(State state);
    void updatePending(qint64 count);
    void restartHideTimer();
    // `synced`, unless reads are unanswered: then nothing until they are.
    void showSynced();
    // A read unanswered was answered or no longer counts: `synced` comes, if a sync waits for it, once
    // none is left.
    void readsSettled();
    void hideTimerEnded();

    State m_state;
    qint64 m_pending = 0;
    bool m_wasOffline = false;
    // Each read without an answer, with the contexts that asked it.
    QHash<QString, QSet<quint64>> m_unansweredReads;
    QSet<quint64> m_shownAskers;
    // A sync ended while reads were unanswered: `synced` waits for their answers.
    bool m_syncedOnceAnswered = false;
    QTimer m_hideTimer;
    std::function<void()> m_onReconnected;
};

} // namespace KeldoraKit
