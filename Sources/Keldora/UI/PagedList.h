#pragma once

#include "UI/ScreenContext.h"

#include "KeldoraKit/FailureText.h"

#include <QCoroTask>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QTimer>

#include <chrono>
#include <exception>
#include <optional>

class Client;

namespace Keldora::UI {

// One page of a paged list: its rows and the cursor of the page after it, none on the last page.
template <class Row>
struct RowPage {
    QList<Row> rows;
    std::optional<QString> nextCursor;
};

// What every paged list shares: runs (a first page after the search's pause, again after each change
// of the kinds of records its rows show), the more button's further page, the outcome of the loads, and
// rows whose record went leaving at once, before any load. A first page
// made stale by a newer run counts for nothing; a further page counts only while no first page has
// replaced the rows since it was asked for, and only one further page is on its way at a time.
class PagedListBase : public QObject {
    Q_OBJECT

public:
    enum class Overlay { none, failed, empty, noMatches };

    // The search query of a typed text: blanks and tabs trimmed, none when nothing is left.
    static std::optional<QString> query(const QString &search);
    // How long a run waits before it loads: 0.3 s while a search text is there, else not at all.
    static std::chrono::milliseconds pause(const QString &search);

    // Starts the first run (the screen shows), and a new one after each change of what it shows.
    void start();
    const QString &search() const { return m_search; }
    // A new run: the running one ends, the new one loads after its pause.
    void setSearch(const QString &search);
    bool waiting() const { return m_pause.isActive(); }
    // The more button: the page after the last, independent of the runs.
    void loadMore();

    const std::optional<QString> &cursor() const { return m_cursor; }
    bool loading() const { return m_loads > 0; }
    const std::optional<QString> &error() const { return m_error; }
    Overlay overlay() const;

Q_SIGNALS:
    // Rows, cursor, loading or error changed.
    void changed();

protected:
    // `rowKind`: the kind of record each row is; `shownKinds`: the kinds of records its rows show,
    // whose change loads the list again.
    PagedListBase(ScreenContext &context, const QString &rowKind, KeldoraKit::ChangeSet shownKinds, QObject *parent);

    // What one load is about, taken when it starts.
    struct Ticket {
        bool reset;
        quint64 run;
        quint64 query;
    };

    void restartRun();
    ScreenContext *context() const { return m_context; }
    virtual bool isEmpty() const = 0;
    virtual QCoro::Task<> load(bool reset) = 0;
    // Drops the rows of these records, which went.
    virtual void dropRows(const QSet<qint64> &gone) = 0;

    Ticket begin(bool reset);
    // Whether a cached first page may still fill the empty list.
    bool cacheCounts(const Ticket &ticket) const { return ticket.run == m_run && isEmpty(); }
    // Whether the outcome of the load still counts, and its end in every case.
    bool finish(const Ticket &ticket);
    void failed(const std::exception_ptr &failure)
    {
        m_error = KeldoraKit::errorMessage(failure);
        reportFailure(failure);
    }
    // A load that still counts failed; its message shows in the list either way.
    virtual void reportFailure(const std::exception_ptr &) {}
    // A page was taken into the rows; a first page starts a new query.
    void adoptedPage(bool reset, std::optional<QString> cursor);

private:
    QPointer<ScreenContext> m_context;
    QTimer m_pause;
    QString m_search;
    std::optional<QString> m_cursor;
    std::optional<QString> m_error;
    int m_loads = 0;
    bool m_moreOnItsWay = false;
    // Rises with each run: a first page of an older run counts for nothing.
    quint64 m_run = 0;
    // Rises with each first page adopted: a further page asked for before it counts for nothing.
    quint64 m_query = 0;
};

// A paged list of rows that carry an `id`. The first pass of a new list comes from the offline cache
// alone, so a list seen before fills at once; a further page never adds a row that is there already.
template <class Row>
class PagedList : public PagedListBase {
public:
    using Page = RowPage<Row>;

    const QList<Row> &items() const { return m_items; }
    // The ids of the rows at these positions in `items`, in this order.
    QList<qint64> idsAt(const QList<qsizetype> &positions) const
    {
        QList<qint64> ids;
        ids.reserve(positions.size());
        for (const qsizetype position : positions)
            ids.append(m_items.at(position).id);
        return ids;
    }

protected:
    using PagedListBase::PagedListBase;

    // One page of the current query from `api`: the first page without a cursor. Called as a load
    // starts, so the query is the one of that moment.
    virtual QCoro::Task<Page> fetch(Client &api, std::optional<QString> cursor) = 0;
    // The rows changed.
    virtual void rowsChanged() {}
    // The rows, for a change shown ahead of the server's answer; the caller calls rowsChanged() and
    // emits changed().
    QList<Row> &editableItems() { return m_items; }

private:
    bool isEmpty() const override { return m_items.isEmpty(); }

    void dropRows(const QSet<qint64> &gone) override
    {
        if (m_items.removeIf([&gone](const Row &row) { return gone.contains(row.id); }) == 0)
            return;
        rowsChanged();
        Q_EMIT changed();
    }

    QCoro::Task<> load(bool reset) override
    {
        if (!context())
            co_return;
        const QPointer<PagedListBase> self(this);
        const Ticket ticket = begin(reset);
        if (reset && m_items.isEmpty()) {
            std::optional<Page> cached;
            try {
                auto reading = fetch(context()->cachedApi(), std::nullopt);
                cached = co_await std::move(reading);
            } catch (...) {
                cached.reset(); // a miss or an unreadable entry only leaves it to the network
            }
            if (!self)
                co_return;
            if (cached && cacheCounts(ticket))
                adopt(std::move(*cached), true);
        }
        std::optional<Page> page;
        std::exception_ptr failure;
        if (context()) {
            try {
                auto loading = fetch(context()->api(), reset ? std::nullopt : cursor());
                page = co_await std::move(loading);
            } catch (...) {
                failure = std::current_exception();
            }
        }
        if (!self)
            co_return;
        if (finish(ticket)) {
            if (page)
                adopt(std::move(*page), reset);
            else if (failure)
                failed(failure);
        }
        Q_EMIT changed();
    }

    void adopt(Page page, bool reset)
    {
        if (reset) {
            m_items = std::move(page.rows);
        } else {
            QSet<qint64> shown;
            shown.reserve(m_items.size());
            for (const Row &row : m_items)
                shown.insert(row.id);
            for (Row &row : page.rows) {
                if (!shown.contains(row.id)) {
                    shown.insert(row.id);
                    m_items.append(std::move(row));
                }
            }
        }
        adoptedPage(reset, std::move(page.nextCursor));
        rowsChanged();
    }

    QList<Row> m_items;
};

} // namespace Keldora::UI
