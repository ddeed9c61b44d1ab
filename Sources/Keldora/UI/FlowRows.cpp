#include "UI/FlowRows.h"

#include <algorithm>

namespace Keldora::UI {

QList<FlowRow> arrangeFlowRows(const QList<QSize> &sizes, std::optional<int> width, int spacing)
{
    QList<FlowRow> rows(1);
    for (qsizetype index = 0; index < sizes.size(); ++index) {
        const QSize size = sizes[index];
        if (!rows.last().indices.isEmpty() && width && rows.last().width + spacing + size.width() > *width)
            rows.append(FlowRow{});
        FlowRow &row = rows.last();
        if (!row.indices.isEmpty())
            row.width += spacing;
        row.indices.append(index);
        row.width += size.width();
        row.height = std::max(row.height, size.height());
    }
    return rows;
}

QSize flowSize(const QList<QSize> &sizes, std::optional<int> width, int spacing)
{
    const QList<FlowRow> rows = arrangeFlowRows(sizes, width, spacing);
    int widest = 0;
    int height = spacing * static_cast<int>(rows.size() - 1);
    for (const FlowRow &row : rows) {
        widest = std::max(widest, row.width);
        height += row.height;
    }
    return {widest, height};
}

QList<QRect> flowPlacements(const QList<QSize> &sizes, const QRect &bounds, int spacing)
{
    QList<QRect> placed(sizes.size());
    int y = bounds.top();
    for (const FlowRow &row : arrangeFlowRows(sizes, bounds.width(), spacing)) {
        int x = bounds.left();
        for (const qsizetype index : row.indices) {
            const QSize size = sizes[index];
            placed[index] = QRect(QPoint(x, y + (row.height - size.height()) / 2), size);
            x += size.width() + spacing;
        }
        y += row.height + spacing;
    }
    return placed;
}

} // namespace Keldora::UI
