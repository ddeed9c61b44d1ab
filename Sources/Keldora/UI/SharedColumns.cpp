#include "UI/SharedColumns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QHeaderView>
#include <QPointer>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTableView>

#include <algorithm>
#include <numeric>

namespace Keldora::UI {

namespace {

class ColumnSharing : public QObject {
public:
    ColumnSharing(QTableView &table, QList<int> shared, std::optional<int> stretch)
        : QObject(&table)
        , m_table(&table)
        , m_shared(std::move(shared))
        , m_stretch(stretch)
    {
        QHeaderView *header = table.horizontalHeader();
        header->setStretchLastSection(false);
        for (const int column : m_shared)
            header->setSectionResizeMode(column, QHeaderView::Fixed);
        table.viewport()->installEventFilter(this);
        connect(header, &QHeaderView::sortIndicatorChanged, this, &ColumnSharing::share);
        // A column hidden or shown, or one of the others resized, changes the room.
        connect(header, &QHeaderView::sectionResized, this, [this] {
            if (!m_sharing)
                share();
        });
        if (QAbstractItemModel *model = table.model()) {
            connect(model, &QAbstractItemModel::modelReset, this, &ColumnSharing::share);
            connect(model, &QAbstractItemModel::layoutChanged, this, &ColumnSharing::share);
            connect(model, &QAbstractItemModel::rowsInserted, this, &ColumnSharing::share);
            connect(model, &QAbstractItemModel::rowsRemoved, this, &ColumnSharing::share);
            connect(model, &QAbstractItemModel::dataChanged, this, &ColumnSharing::share);
        }
        share();
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Resize && watched == m_table->viewport())
            share();
        return false;
    }

private:
    void share()
    {
        const QScopedValueRollback sharing(m_sharing, true);
        QHeaderView *header = m_table->horizontalHeader();
        QList<int> columns;
        QList<int> asked;
        int room = m_table->viewport()->width() - unshownBarWidth();
        for (int column = 0; column < header->count(); ++column) {
            if (header->isSectionHidden(column))
                continue;
            if (!m_shared.contains(column)) {
                room -= header->sectionSize(column);
                continue;
            }
            const auto &view = static_cast<const QAbstractItemView &>(*m_table);
            columns.append(column);
            asked.append(std::clamp(std::max(view.sizeHintForColumn(column), headerWidth(column)),
                                    header->minimumSectionSize(), header->maximumSectionSize()));
        }
        std::optional<qsizetype> stretching;
        if (m_stretch && columns.contains(*m_stretch))
            stretching = columns.indexOf(*m_stretch);
        const QList<int> widths = sharedWidths(asked, room, stretching);
        for (qsizetype i = 0; i < columns.size(); ++i)
            header->resizeSection(columns[i], std::max(widths[i], header->minimumSectionSize()));
    }

    // The room the vertical scroll bar will take once rows need it, kept free while it does not show,
    // so that no column moves as it comes or goes. A bar that lies over the rows takes none.
    int unshownBarWidth() const
    {
        const QScrollBar *bar = m_table->verticalScrollBar();
        if (bar->isVisibleTo(m_table) || m_table->verticalScrollBarPolicy() != Qt::ScrollBarAsNeeded
            || bar->style()->styleHint(QStyle::SH_ScrollBar_Transient, nullptr, bar))
            return 0;
        return bar->sizeHint().width();
    }

    // The header's title; room for the sort mark only where it shows.
    int headerWidth(int column) const
    {
        const QHeaderView *header = m_table->horizontalHeader();
        const int hint = header->sectionSizeHint(column);
        if (!header->isSortIndicatorShown() || header->sortIndicatorSection() == column)
            return hint;
        const QStyle *style = header->style();
        return hint - style->pixelMetric(QStyle::PM_HeaderMarkSize, nullptr, header)
            - style->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    }

    QPointer<QTableView> m_table;
    QList<int> m_shared;
    std::optional<int> m_stretch;
    bool m_sharing = false;
};

} // namespace

QList<int> sharedWidths(const QList<int> &asked, int room, std::optional<qsizetype> stretch)
{
    if (stretch && *stretch >= 0 && *stretch < asked.size()) {
        room = std::max(room, 0);
        QList<int> others = asked;
        others.removeAt(*stretch);
        const int left = room - std::accumulate(others.begin(), others.end(), 0);
        // What it keeps however short the room: its whole width, up to half the room.
        const int kept = std::min(asked[*stretch], room / 2);
        if (left < kept)
            others = sharedWidths(others, room - kept);
        QList<int> widths = others;
        widths.insert(*stretch, std::max(left, kept));
        return widths;
    }
    QList<int> widths = asked;
    const int wanted = std::accumulate(asked.begin(), asked.end(), 0);
    if (asked.isEmpty() || wanted <= 0)
        return widths;
    room = std::max(room, 0);
    if (wanted <= room) {
        // The room to spare, in proportion; the rounding's rest to the last.
        int given = 0;
        for (qsizetype i = 0; i < asked.size(); ++i) {
            widths[i] = i + 1 == asked.size() ? room - given : int(qint64(asked[i]) * room / wanted);
            given += widths[i];
        }
        return widths;
    }
    QList<qsizetype> order(asked.size());
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(), [&](qsizetype a, qsizetype b) { return asked[a] < asked[b]; });
    int left = room;
    for (qsizetype k = 0; k < order.size(); ++k) {
        const qsizetype rest = order.size() - k;
        const int share = left / int(rest);
        if (asked[order[k]] <= share) {
            left -= asked[order[k]];
            continue;
        }
        // From here on every column asks for more than an even share of what is left: they split it.
        for (qsizetype j = k; j < order.size(); ++j) {
            widths[order[j]] = j + 1 == order.size() ? left - share * int(rest - 1) : share;
        }
        break;
    }
    return widths;
}

void shareColumnsByContent(QTableView &table, QList<int> shared, std::optional<int> stretch)
{
    new ColumnSharing(table, std::move(shared), stretch);
}

} // namespace Keldora::UI
