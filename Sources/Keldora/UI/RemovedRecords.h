#pragma once

#include "KeldoraKit/ChangeSet.h"
#include "KeldoraKit/GoneRecords.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QSet>

#include <functional>

class Client;

namespace Keldora::UI {

using KeldoraKit::RecordRef;
class ShownRecord;

// The one source of which records went: the server answered 404 to a call naming one, a read that
// holds every record of a kind no longer listed one, or this program deleted one. Every view that
// shows a record registers it here while it lives (`ShownRecord`) and is told once its record went.
// Views told nothing of their own are checked after each announced change of their record's kind:
// `probe` reads each such record once (a 404 tells the source through the client).
class RemovedRecords : public QObject {
    Q_OBJECT

public:
    // Reads a record of a kind; a 404 marks it removed through the client's answers, a read that
    // names every record of the kind tells `listedAll` itself.
    using Probe = std::function<QCoro::Task<>(Client &api, RemovedRecords &removed, const RecordRef &record)>;

    explicit RemovedRecords(QObject *parent = nullptr);

    // Marks `records` as gone; the views showing them are told from the event loop, once each.
    void remove(const QList<RecordRef> &records);
    bool isRemoved(const RecordRef &record) const { return m_removed.contains(record); }
    // A read that lists every record of `kind` there is, and `listed` of them: each record of the kind
    // a view shows that it does not list went.
    void listedAll(const QString &kind, const QSet<qint64> &listed);
    // A read of a part of the records of `kind` (one folder, one page) that did not list each record
    // shown of them whose place it covers: each of `missing` that a view shows is read again to learn
    // whether it went.
    void missingFrom(const QString &kind, const QSet<qint64> &missing);

    // How records are read to learn whether they went, where their view names no read of its own, and
    // through which client; none (and null) once that client goes.
    void setProbe(Probe probe, Client *api);
    // Reads the records of `kinds` that views in sight show and follow through this source alone: each
    // by its view's read (`ShownRecord::readBy`), else by the probe, once.
    void check(const KeldoraKit::ChangeSet &kinds);

    // The records views show now, each with its view; in the order registered.
    const QList<ShownRecord *> &shown() const { return m_shown; }

Q_SIGNALS:
    // These records went; their views were told just before. Lists drop their rows.
    void went(const QList<Keldora::UI::RecordRef> &records);

private:
    friend class ShownRecord;
    // Tells the views of the records gone but not yet told, from the event loop: a view told may close,
    // and the answer that told it is still being read.
    void queueTell();
    // Whether the window of the view is shown: a record is read for no other.
    static bool inSight(const ShownRecord &shown);
    void tell();
    struct Read {
        RecordRef record;
        Probe probe;
    };
    QCoro::Task<> probe(QList<Read> reads);

    QSet<RecordRef> m_removed;
    QList<ShownRecord *> m_shown;
    QList<RecordRef> m_untold;
    bool m_tellQueued = false;
    Probe m_probe;
    Client *m_api = nullptr;
};

} // namespace Keldora::UI
