#pragma once

#include "UI/RemovedRecords.h"

#include "KeldoraKit/ChangeSet.h"

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <exception>
#include <functional>

class Client;

namespace KeldoraKit {
class ConnectivityStatus;
}

namespace Keldora::UI {

// A write the offline queue holds until the server can be reached again: its operation
// ("tasks_setStatus") and its body as it will be sent.
struct QueuedWrite {
    QString operationID;
    QByteArray body;
};

// What every screen needs of the application model: the API client (and its cache-only twin), the
// announcement of what changed, which makes the screens that show it load again, and the error
// reporting. The application model is the one implementation; tests may bring their own.
class ScreenContext : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    virtual Client &api() = 0;
    // The same operations answered from the offline cache alone; nothing is sent.
    virtual Client &cachedApi() = 0;
    virtual void report(std::exception_ptr error, const QString &context) = 0;
    // The connection's state, which tells whether the reads of the views shown found their answers
    // (`ShownReads`); none where nothing shows it.
    virtual KeldoraKit::ConnectivityStatus *connectivityStatus() { return nullptr; }
    // The writes queued while the server could not be reached, oldest first; `queuedWritesChanged`
    // tells of each one queued and each one the server took or refused.
    virtual QList<QueuedWrite> queuedWrites() const { return {}; }

    // Records what a write changed. What is recorded within one turn of the event loop, or while a
    // hold lives, is announced together once.
    void recordChange(const KeldoraKit::ChangeSet &changes);
    // Announces a change of `changes` now, with what was recorded before: for a change that no write
    // of the caller shows.
    void announceChange(const KeldoraKit::ChangeSet &changes);
    // Announces a change of everything now: every screen loads its data again.
    void reloadEverything() { announceChange(KeldoraKit::ChangeSet::everything()); }
    // How many announcements went out so far.
    qint64 changeCount() const { return m_changeCount; }
    // Which records went, and the views that show records; after each announced change it reads those
    // of the kinds changed that no view reads itself.
    RemovedRecords &removedRecords() { return m_removed; }
    // Calls `reload` after every announced change of a kind that `shown` names, while `receiver` lives.
    QMetaObject::Connection onChangeOf(KeldoraKit::ChangeSet shown, QObject *receiver, std::function<void()> reload);

    // While one lives, changes are recorded but not announced; when the last one ends, what they
    // recorded is announced at once. A user action of several writes holds one around them all, so
    // that each screen loads again once, when the action is done.
    class ChangeHold {
    public:
        explicit ChangeHold(ScreenContext &context)
            : ChangeHold(&context)
        {
        }
        // Holds nothing without a context.
        explicit ChangeHold(ScreenContext *context);
        ~ChangeHold();
        ChangeHold(const ChangeHold &) = delete;
        ChangeHold &operator=(const ChangeHold &) = delete;

    private:
        QPointer<ScreenContext> m_context;
    };

Q_SIGNALS:
    void changed(const KeldoraKit::ChangeSet &changes);
    void queuedWritesChanged();

private:
    void announce();

    RemovedRecords m_removed;
    KeldoraKit::ChangeSet m_pending;
    int m_holds = 0;
    bool m_announceQueued = false;
    qint64 m_changeCount = 0;
};

} // namespace Keldora::UI
