#include "UI/SharedColumns.h"

#include <QAbstractItemModel>
#include <QEvent>
#include <QFontMetrics>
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
        QList<int> least;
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
            least.append(column == m_stretch ? asked.last() : std::min(leastWidth(column), asked.last()));
        }
        std::optional<qsizetype> stretching;
        if (m_stretch && columns.contains(*m_stretch))
            stretching = columns.indexOf(*m_stretch);
        const QList<int> widths = sharedWidths(asked, room, stretching, least);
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

    // The narrowest width that still shows the column's header and each of its cells whole, a cell's
    // text wrapped at its words onto as many lines as its row holds.
    int leastWidth(int column) const
    {
        const QAbstractItemModel &model = *m_table->model();
        const auto &view = static_cast<const QAbstractItemView &>(*m_table);
        const int margins = 2 * (m_table->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, m_table) + 1);
        int least = headerWidth(column);
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, column);
            const QString text = index.data(Qt::DisplayRole).toString();
            if (!m_table->wordWrap() || text.isEmpty() || index.data(Qt::DecorationRole).isValid()
                || index.data(Qt::CheckStateRole).isValid()) {
                least = std::max(least, view.sizeHintForIndex(index).width());
                continue;
            }
            const QVariant font = index.data(Qt::FontRole);
            const QFontMetrics metrics(font.isValid() ? font.value<QFont>() : m_table->font());
            const int lines = std::max(1, m_table->rowHeight(row) / metrics.lineSpacing());
            least = std::max(least, wrappedWidth(metrics, text, lines) + margins);
        }
        return least;
    }

    // The narrowest width at which `text`, wrapped at its words, takes no more than `lines` lines.
    static int wrappedWidth(const QFontMetrics &metrics, const QString &text, int lines)
    {
        const auto fits = [&](int width) {
            const QRect needed =
                metrics.boundingRect(QRect(0, 0, width, lines * metrics.lineSpacing() * 4), Qt::TextWordWrap, text);
            return needed.width() <= width && needed.height() <= lines * metrics.lineSpacing();
        };
        int narrow = 0;
        int wide = metrics.horizontalAdvance(text) + 1;
        while (narrow + 1 < wide) {
            const int middle = (narrow + wide) / 2;
            (fits(middle) ? wide : narrow) = middle;
        }
        return wide;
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

QList<int> sharedWidths(const QList<int> &asked, int room, std::optional<qsizetype> stretch, const QList<int> &least)
{
    const bool bounded = least.size() == asked.size();
    if (stretch && *stretch >= 0 && *stretch < asked.size()) {
        room = std::max(room, 0);
        QList<int> others = asked;
        others.removeAt(*stretch);
        QList<int> othersLeast = bounded ? least : QList<int>();
        if (bounded)
            othersLeast.removeAt(*stretch);
        const int left = room - std::accumulate(others.begin(), others.end(), 0);
        // What it keeps however short the room: its whole width, up to half the room, and no more than
        // the others leave once each shows what it holds at its narrowest.
        int kept = std::min(asked[*stretch], room / 2);
        if (bounded)
            kept = std::max(std::min(kept, room - std::accumulate(othersLeast.begin(), othersLeast.end(), 0)),
                            std::min(asked[*stretch], room / 4));
        if (left < kept)
            others = sharedWidths(others, room - kept, std::nullopt, othersLeast);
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
    if (bounded) {
        // Each keeps its narrowest whole width first, where the room holds them all, and the rest goes
        // to what they ask for beyond it.
        const int narrowest = std::accumulate(least.begin(), least.end(), 0);
        if (narrowest <= room) {
            QList<int> beyond = asked;
            for (qsizetype i = 0; i < asked.size(); ++i)
                beyond[i] = asked[i] - least[i];
            widths = sharedWidths(beyond, room - narrowest);
            for (qsizetype i = 0; i < asked.size(); ++i)
                widths[i] += least[i];
            return widths;
        }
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
