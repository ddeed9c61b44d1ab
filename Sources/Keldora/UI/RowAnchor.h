#pragma once

#include "UI/PointerAnchor.h"

#include <QMetaObject>
#include <QPersistentModelIndex>
#include <QPointer>
#include <QVariant>

#include <optional>

class QAbstractItemModel;
class QAbstractItemView;

namespace Keldora::UI {

// The anchor of an item view: the row under the resting pointer, followed through rows inserted,
// removed and moved by its persistent index, and through a reset of the model by its record id (the
// role `setRowAnchors` names). The view scrolls by pixels; where it cannot scroll as far as the row
// moved, its range reaches further, blank below the rows or above them (its value below 0), until the
// pointer leaves, its bar shown or hidden as it was; the room above also goes as far as the person
// scrolls down past it.
class RowAnchor final : public PointerAnchor {
    Q_OBJECT

public:
    // An anchor for `view`, owned by it; one at most.
    static void keepUnderThePointer(QAbstractItemView &view);

private:
    explicit RowAnchor(QAbstractItemView &view);
    void takeAnchor(QPoint pointer) override;
    int anchorMoved() override;
    void scrollBy(int pixels) override;
    void letGo() override;
    bool carriesAnchor(const QWidget &widget) const override;
    // Follows the changes of the model the view shows now.
    void watchModel();
    int rowTop(const QModelIndex &row) const;

    QAbstractItemView &m_view;
    QPointer<QAbstractItemModel> m_model;
    QList<QMetaObject::Connection> m_modelConnections;
    QPersistentModelIndex m_row;
    QVariant m_id;
    int m_rowTop = 0;
    // The furthest the vertical range reaches while room is taken, below and above; 0 for none.
    int m_reach = 0;
    int m_reachAbove = 0;
    // Whether the bar, hidden as the room came, is kept hidden until it goes.
    bool m_barHeldHidden = false;
};

} // namespace Keldora::UI
