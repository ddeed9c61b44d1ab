#include "RemovedRecords.h"

#include "UI/ShownRecord.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>
#include <utility>

namespace Keldora::UI {

RemovedRecords::RemovedRecords(QObject *parent)
    : QObject(parent)
{
}

void RemovedRecords::remove(const QList<RecordRef> &records)
{
    for (const RecordRef &record : records) {
        if (m_removed.contains(record))
            continue;
        m_removed.insert(record);
        m_untold.append(record);
    }
    queueTell();
}

void RemovedRecords::queueTell()
{
    if (m_untold.isEmpty() || m_tellQueued)
        return;
    m_tellQueued = true;
    QTimer::singleShot(0, this, [this] {
        m_tellQueued = false;
        tell();
    });
}

void RemovedRecords::tell()
{
    const QList<RecordRef> untold = std::exchange(m_untold, {});
    // A view told may end others (a reader that closes ends its reply's sheet): each is looked up again.
    const QList<ShownRecord *> shown = m_shown;
    for (ShownRecord *each : shown) {
        if (m_shown.contains(each) && untold.contains(each->record()))
            each->tell();
    }
    Q_EMIT went(untold);
}

void RemovedRecords::listedAll(const QString &kind, const QSet<qint64> &listed)
{
    QList<RecordRef> gone;
    for (const ShownRecord *each : std::as_const(m_shown)) {
        if (each->record().kind == kind && !listed.contains(each->record().id))
            gone.append(each->record());
    }
    remove(gone);
}

void RemovedRecords::missingFrom(const QString &kind, const QSet<qint64> &missing)
{
    QList<Read> unsure;
    for (const ShownRecord *each : std::as_const(m_shown)) {
        const RecordRef &record = each->record();
        if (record.kind == kind && missing.contains(record.id) && !m_removed.contains(record)
            && std::none_of(unsure.cbegin(), unsure.cend(), [&](const Read &read) { return read.record == record; }))
            unsure.append({record, each->m_read ? each->m_read : m_probe});
    }
    if (!unsure.isEmpty())
        probe(std::move(unsure));
}

bool RemovedRecords::inSight(const ShownRecord &shown)
{
    // A sheet that closed and waits for its deletion, a window not shown: nothing to read for.
    const QWidget *view = shown.view();
    return view && view->window()->isVisible();
}

void RemovedRecords::setProbe(Probe probe, Client *api)
{
    m_probe = std::move(probe);
    m_api = api;
}

void RemovedRecords::check(const KeldoraKit::ChangeSet &kinds)
{
    // A record that a view reads itself after the change is not read twice.
    QSet<RecordRef> readByViews;
    for (const ShownRecord *each : std::as_const(m_shown)) {
        if (each->follow() == ShownRecord::Follow::byItsReads)
            readByViews.insert(each->record());
    }
    QList<Read> followed;
    for (const ShownRecord *each : std::as_const(m_shown)) {
        const RecordRef &record = each->record();
        if (each->follow() == ShownRecord::Follow::bySource && kinds.touches(KeldoraKit::ChangeSet(record.kind))
            && !m_removed.contains(record) && !readByViews.contains(record) && inSight(*each)) {
            readByViews.insert(record);
            followed.append({record, each->m_read ? each->m_read : m_probe});
        }
    }
    if (!followed.isEmpty())
        probe(std::move(followed));
}

QCoro::Task<> RemovedRecords::probe(QList<Read> reads)
{
    const QPointer<RemovedRecords> self(this);
    for (const Read &read : reads) {
        // The client is looked up again for each read: it may have gone while the last one waited.
        if (!m_api)
            co_return;
        if (!read.probe)
            continue;
        try {
            auto reading = read.probe(*m_api, *this, read.record);
            co_await std::move(reading);
        } catch (...) {
            // A read that failed otherwise tells nothing; the next change reads again.
        }
        if (!self)
            co_return;
    }
}

} // namespace Keldora::UI
