#include "PagedList.h"

#include "UI/PlainText.h"
#include "UI/RemovedRecords.h"

namespace Keldora::UI {

PagedListBase::PagedListBase(ScreenContext &context, const QString &rowKind, KeldoraKit::ChangeSet shownKinds,
                             QObject *parent)
    : QObject(parent)
    , m_context(&context)
{
    m_pause.setSingleShot(true);
    m_pause.setTimerType(Qt::PreciseTimer);
    connect(&m_pause, &QTimer::timeout, this, [this] { load(true); });
    context.onChangeOf(std::move(shownKinds), this, [this] { restartRun(); });
    connect(&context.removedRecords(), &RemovedRecords::went, this, [this, rowKind](const QList<RecordRef> &records) {
        QSet<qint64> gone;
        for (const RecordRef &record : records) {
            if (record.kind == rowKind)
                gone.insert(record.id);
        }
        if (!gone.isEmpty())
            dropRows(gone);
    });
}

std::optional<QString> PagedListBase::query(const QString &search)
{
    QString trimmed = trimmedSpacesAndTabs(search);
    return trimmed.isEmpty() ? std::nullopt : std::optional(std::move(trimmed));
}

std::chrono::milliseconds PagedListBase::pause(const QString &search)
{
    return search.isEmpty() ? std::chrono::milliseconds(0) : std::chrono::milliseconds(300);
}

void PagedListBase::start()
{
    restartRun();
}

void PagedListBase::setSearch(const QString &search)
{
    if (search == m_search)
        return;
    m_search = search;
    restartRun();
}

void PagedListBase::restartRun()
{
    ++m_run;
    m_pause.stop();
    const auto wait = pause(m_search);
    if (wait.count() == 0) {
        load(true);
        return;
    }
    m_pause.start(wait);
}

void PagedListBase::loadMore()
{
    if (m_cursor && !m_moreOnItsWay)
        load(false);
}

PagedListBase::Ticket PagedListBase::begin(bool reset)
{
    if (!reset)
        m_moreOnItsWay = true;
    ++m_loads;
    Q_EMIT changed();
    return {.reset = reset, .run = m_run, .query = m_query};
}

bool PagedListBase::finish(const Ticket &ticket)
{
    --m_loads;
    if (!ticket.reset)
        m_moreOnItsWay = false;
    return ticket.reset ? ticket.run == m_run : ticket.query == m_query;
}

void PagedListBase::adoptedPage(bool reset, std::optional<QString> cursor)
{
    if (reset)
        ++m_query;
    m_cursor = std::move(cursor);
    m_error.reset();
}

PagedListBase::Overlay PagedListBase::overlay() const
{
    if (m_error && isEmpty())
        return Overlay::failed;
    if (loading())
        return Overlay::none;
    if (isEmpty())
        return m_search.isEmpty() ? Overlay::empty : Overlay::noMatches;
    return Overlay::none;
}

} // namespace Keldora::UI
