#include "UI/RowAnchor.h"

#include "UI/ViewPlace.h"

#include <QAbstractItemView>
#include <QScrollBar>

namespace Keldora::UI {

void RowAnchor::keepUnderThePointer(QAbstractItemView &view)
{
    if (!view.findChild<RowAnchor *>(QString(), Qt::FindDirectChildrenOnly))
        new RowAnchor(view);
}

RowAnchor::RowAnchor(QAbstractItemView &view)
    : PointerAnchor(view)
    , m_view(view)
{
    // A row that came above moves the rest by its height, which only a scroll by pixels undoes.
    view.setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The view sets its range anew as it lays out its rows, from 0 to what they need; while room is
    // taken it reaches further, above or below (before the bar brings its value into the new range).
    QScrollBar *bar = view.verticalScrollBar();
    connect(bar, &QScrollBar::rangeChanged, this, [this, bar](int minimum, int maximum) {
        if (m_reachAbove < minimum || m_reach > maximum)
            bar->setRange(std::min(minimum, m_reachAbove), std::max(maximum, m_reach));
    });
    // Room above that is scrolled out of sight is no longer needed: scrolled back up, no blank is left.
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
        if (m_reachAbove < 0 && value > m_reachAbove) {
            m_reachAbove = std::min(0, value);
            bar->setMinimum(m_reachAbove);
        }
    });
}

void RowAnchor::watchModel()
{
    if (m_model == m_view.model())
        return;
    for (const QMetaObject::Connection &connection : std::as_const(m_modelConnections))
        disconnect(connection);
    m_modelConnections.clear();
    m_model = m_view.model();
    if (!m_model)
        return;
    // Before the view hears of it: the view's own scrolling as it follows is then the change's.
    const auto coming = [this] { holdLater(); };
    m_modelConnections = {
        connect(m_model, &QAbstractItemModel::rowsAboutToBeInserted, this, coming),
        connect(m_model, &QAbstractItemModel::rowsAboutToBeRemoved, this, coming),
        connect(m_model, &QAbstractItemModel::rowsAboutToBeMoved, this, coming),
        connect(m_model, &QAbstractItemModel::layoutAboutToBeChanged, this, coming),
        connect(m_model, &QAbstractItemModel::modelAboutToBeReset, this, coming),
    };
}

int RowAnchor::rowTop(const QModelIndex &row) const
{
    return topOf(*m_view.viewport(), m_view.visualRect(row).topLeft());
}

void RowAnchor::takeAnchor(QPoint pointer)
{
    watchModel();
    const QModelIndex under = m_view.indexAt(m_view.viewport()->mapFromGlobal(pointer));
    m_row = under;
    const auto role = rowAnchorRole(m_view);
    m_id = under.isValid() && role ? under.data(*role) : QVariant();
    if (under.isValid())
        m_rowTop = rowTop(under);
}

int RowAnchor::anchorMoved()
{
    // A reset took the persistent index with it: the record's row, where it is still shown.
    if (const auto role = rowAnchorRole(m_view); !m_row.isValid() && role && m_id.isValid() && m_model) {
        const QModelIndexList rows = m_model->match(m_model->index(0, 0), *role, m_id, 1, Qt::MatchExactly);
        if (!rows.isEmpty())
            m_row = rows.first();
    }
    if (!m_row.isValid())
        return 0;
    // The rows laid out as the change left them.
    m_view.doItemsLayout();
    return rowTop(m_row) - m_rowTop;
}

void RowAnchor::scrollBy(int pixels)
{
    // Where the view cannot scroll so far, its range reaches there: above its first row, the rows
    // stand lower in the viewport, blank above them.
    QScrollBar *bar = m_view.verticalScrollBar();
    const int wanted = bar->value() + pixels;
    // A bar that comes with the room would narrow the rows under the pointer: it shows as it did.
    const bool roomComes = m_reach == 0 && m_reachAbove == 0 && (wanted < bar->minimum() || wanted > bar->maximum());
    if (roomComes && !bar->isVisible() && m_view.verticalScrollBarPolicy() == Qt::ScrollBarAsNeeded) {
        m_barHeldHidden = true;
        m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    }
    if (wanted < bar->minimum())
        m_reachAbove = wanted;
    if (wanted > bar->maximum())
        m_reach = wanted;
    bar->setRange(std::min(bar->minimum(), wanted), std::max(bar->maximum(), wanted));
    bar->setValue(wanted);
}

void RowAnchor::letGo()
{
    m_row = QPersistentModelIndex();
    m_id = QVariant();
    if (m_reach != 0 || m_reachAbove != 0) {
        m_reach = 0;
        m_reachAbove = 0;
        // The range the rows need.
        m_view.verticalScrollBar()->setMinimum(0);
        m_view.doItemsLayout();
    }
    if (m_barHeldHidden) {
        m_barHeldHidden = false;
        m_view.setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
}

bool RowAnchor::carriesAnchor(const QWidget &widget) const
{
    // The view itself, moved by what came above it.
    return (m_row.isValid() || m_id.isValid()) && (&widget == &m_view || widget.isAncestorOf(&m_view));
}

} // namespace Keldora::UI
