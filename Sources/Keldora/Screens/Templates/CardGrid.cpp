#include "CardGrid.h"

#include <algorithm>

namespace Keldora::Templates {

CardGrid::CardGrid(int minColumnWidth, int spacing, QWidget *parent)
    : QWidget(parent)
    , m_minColumnWidth(minColumnWidth)
    , m_spacing(spacing)
{
    QSizePolicy policy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    setSizePolicy(policy);
}

void CardGrid::addCard(QWidget *card)
{
    card->setParent(this);
    m_cards.append(card);
    card->show();
    updateGeometry();
    place();
}

int CardGrid::columnCount(int width) const
{
    return std::max(1, (width + m_spacing) / (m_minColumnWidth + m_spacing));
}

int CardGrid::heightForWidth(int width) const
{
    const int columns = columnCount(width);
    int height = 0;
    for (qsizetype start = 0; start < m_cards.size(); start += columns) {
        int rowHeight = 0;
        for (qsizetype i = start; i < std::min<qsizetype>(start + columns, m_cards.size()); ++i)
            rowHeight = std::max(rowHeight, m_cards.at(i)->sizeHint().height());
        height += rowHeight + (start > 0 ? m_spacing : 0);
    }
    return height;
}

QSize CardGrid::sizeHint() const
{
    const int width = 3 * m_minColumnWidth + 2 * m_spacing;
    return {width, heightForWidth(width)};
}

QSize CardGrid::minimumSizeHint() const
{
    return {m_minColumnWidth, 0};
}

void CardGrid::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    place();
}

void CardGrid::place()
{
    const int columns = columnCount(width());
    const int columnWidth = std::max(m_minColumnWidth, (width() - (columns - 1) * m_spacing) / columns);
    int y = 0;
    for (qsizetype start = 0; start < m_cards.size(); start += columns) {
        int rowHeight = 0;
        for (qsizetype i = start; i < std::min<qsizetype>(start + columns, m_cards.size()); ++i) {
            QWidget *card = m_cards.at(i);
            const int height = card->sizeHint().height();
            card->setGeometry(int(i - start) * (columnWidth + m_spacing), y, columnWidth, height);
            rowHeight = std::max(rowHeight, height);
        }
        y += rowHeight + m_spacing;
    }
}

} // namespace Keldora::Templates
