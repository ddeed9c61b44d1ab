/*
 * Keeps a column's layout in step with a list of row widgets. Rows missing from the list go first,
 * so that the second pass compares places among the rows that stay.
 */
#include "RowsById.h"

#include "UI/PartSwap.h"

#include <QVBoxLayout>

namespace Keldora::UI {

RowColumn::RowColumn(QWidget *parent)
    : QWidget(parent)
    , m_column(new QVBoxLayout(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
}

QList<QWidget *> RowColumn::rows() const
{
    QList<QWidget *> rows;
    for (int index = 0; index < m_column->count(); ++index) {
        if (QWidget *row = m_column->itemAt(index)->widget())
            rows.append(row);
    }
    return rows;
}

void RowColumn::setSpacing(int spacing)
{
    m_column->setSpacing(spacing);
}

void RowColumn::setSideways()
{
    m_column->setDirection(QBoxLayout::LeftToRight);
}

void RowColumn::arrange(const QList<QWidget *> &rows)
{
    for (QWidget *held : this->rows()) {
        if (!rows.contains(held)) {
            m_column->removeWidget(held);
            // Deletion waits for the event loop, so the row is hidden to vanish at once.
            held->hide();
            held->deleteLater();
        }
    }
    for (int index = 0; index < rows.size(); ++index) {
        QWidget *row = rows.at(index);
        // Rows already in place stay untouched: from A B C to C A B, only C moves. A new row has
        // index -1 and is inserted.
        if (m_column->indexOf(row) == index)
            continue;
        m_column->removeWidget(row);
        m_column->insertWidget(index, row);
        showAsLaidOut(*row);
    }
}

} // namespace Keldora::UI
