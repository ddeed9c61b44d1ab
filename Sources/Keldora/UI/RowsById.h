#pragma once

#include "UI/PartSwap.h"
#include "UI/ValueView.h"

#include <QPointer>
#include <QWidget>

#include <concepts>
#include <functional>
#include <map>

class QBoxLayout;

namespace Keldora::UI {

// What every RowsById shares: the column of rows, put in order and cleared of rows no longer listed.
class RowColumn : public QWidget {
    Q_OBJECT

public:
    // The rows, top to bottom.
    QList<QWidget *> rows() const;
    // The room between two rows.
    void setSpacing(int spacing);
    // The rows stand side by side, left to right (a board's columns).
    void setSideways();

protected:
    explicit RowColumn(QWidget *parent);
    // Makes `rows` the column's rows in this order; every other row it held is deleted.
    void arrange(const QList<QWidget *> &rows);

private:
    QBoxLayout *m_column;
};

// The rows of a content built once, one row per record, kept by record id: a new list of records
// hands each row whose id is still listed its record (through its own `showValue`), makes rows for new
// ids, deletes the rows of ids gone and puts the rows in the list's order. A row's own state (open,
// a fetched body, typed text, an open menu) outlives a new value of its record, and a focus in it
// follows the record when a part around it is built anew. An id listed twice shows once, at its first
// place.
template <class Record>
class RowsById final : public RowColumn {
public:
    using Key = std::function<qint64(const Record &record)>;

    // `make` gives a new row for a record: a widget that is a ValueView<Record>.
    template <class Make>
    requires requires(Make make, const Record &record, QWidget *parent)
    {
        {
            make(record, parent)
            } -> std::convertible_to<ValueView<Record> *>;
        {
            make(record, parent)
            } -> std::convertible_to<QWidget *>;
    }
    RowsById(Key key, Make make, QWidget *parent = nullptr)
        : RowColumn(parent)
        , m_key(std::move(key))
        , m_make([make = std::move(make)](const Record &record, QWidget *host) -> Row {
            auto *row = make(record, host);
            return {row, row};
        })
    {
    }

    void showValue(const QList<Record> &records)
    {
        std::map<qint64, Row> kept;
        QList<QWidget *> order;
        for (const Record &record : records) {
            const qint64 id = m_key(record);
            if (kept.contains(id))
                continue;
            const auto found = m_rows.find(id);
            Row row = found != m_rows.end() && found->second.widget ? found->second : Row{};
            if (row.widget) {
                row.view->showValue(record);
            } else {
                row = m_make(record, this);
                setRecordIdentity(*row.widget, id);
            }
            order.append(row.widget);
            kept.emplace(id, row);
        }
        m_rows = std::move(kept);
        arrange(order);
    }

    // The row of a record; none when it is not listed.
    QWidget *row(qint64 id) const
    {
        const auto found = m_rows.find(id);
        return found == m_rows.end() ? nullptr : found->second.widget.data();
    }

private:
    struct Row {
        QPointer<QWidget> widget;
        ValueView<Record> *view = nullptr;
    };

    Key m_key;
    std::function<Row(const Record &record, QWidget *parent)> m_make;
    std::map<qint64, Row> m_rows;
};

} // namespace Keldora::UI
