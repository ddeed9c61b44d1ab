#pragma once

#include "Screens/Contacts/ContactRow.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>
#include <QTimer>

#include <chrono>
#include <optional>

namespace Keldora {

namespace UI {
class ScreenContext;
}

// The contact list's state: the rows loaded so far in the server's order, the paging cursor, the
// search text with its pause, the sort keys and the load's outcome. A first page replaces the rows;
// a further page is appended. A first-page load made stale by a newer search or reload, and a
// further page of a query that a first-page load has replaced since, are dropped when they arrive.
class ContactsListModel : public QObject {
    Q_OBJECT

public:
    static constexpr qint64 pageSize = 100;

    enum class Overlay { none, failed, noContacts, noMatches };

    explicit ContactsListModel(UI::ScreenContext &context, QObject *parent = nullptr);

    // The search query of a typed text: blanks and tabs trimmed, none when nothing is left.
    static std::optional<QString> query(const QString &search);
    // How long a run waits before it loads: 0.3 s while a search text is there, else not at all.
    static std::chrono::milliseconds pause(const QString &search);

    // Starts the first run (the screen shows), and a new one at each rise of the reload counter.
    void start();
    const QString &search() const { return m_search; }
    // A new run: the running one ends, the new one loads after its pause.
    void setSearch(const QString &search);
    bool waiting() const { return m_pause.isActive(); }
    // The more button: the page after the last, independent of the runs.
    void loadMore();

    const QList<ContactRow> &items() const { return m_items; }
    // The rows in the chosen order, as positions in `items`.
    const QList<qsizetype> &order() const { return m_order; }
    const ContactRow &shownRow(int row) const { return m_items.at(m_order.at(row)); }
    const std::optional<QString> &cursor() const { return m_cursor; }
    bool loading() const { return m_loads > 0; }
    const std::optional<QString> &error() const { return m_error; }
    Overlay overlay() const;

    const QList<ContactSortKey> &sort() const { return m_sort; }
    void sortBy(ContactColumn column);

    std::optional<qint64> selection;

Q_SIGNALS:
    // Rows, cursor, loading or error changed.
    void changed();

private:
    void restartRun();
    QCoro::Task<> load(bool reset);
    void adopt(QList<ContactRow> rows, std::optional<QString> cursor, bool reset);
    void updateOrder();

    QPointer<UI::ScreenContext> m_context;
    QTimer m_pause;
    QString m_search;
    QList<ContactRow> m_items;
    QList<qsizetype> m_order;
    std::optional<QString> m_cursor;
    std::optional<QString> m_error;
    QList<ContactSortKey> m_sort{{ContactColumn::name, Qt::AscendingOrder}};
    int m_loads = 0;
    // Rises with each run: a first page of an older run counts for nothing.
    quint64 m_run = 0;
    // Rises with each first page adopted: a further page asked for before it counts for nothing.
    quint64 m_query = 0;
};

} // namespace Keldora
