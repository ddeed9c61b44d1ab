#pragma once

#include "KeldoraKit/Meta.h"

#include <QRectF>
#include <QStyledItemDelegate>

#include <functional>
#include <optional>

namespace Keldora {

// A line of the timeline, painted: a month heading (grey for past months, with the badge "aktueller
// Monat" for the current one), a project's card on the rail with its dot and the rail's line through
// it, the undated section's heading, or an undated project's card.
class TimelineDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using MetaSource = std::function<const std::optional<KeldoraKit::Meta> &()>;

    // Where a project's line puts its title and its chips.
    struct RowGeometry {
        QRectF title;
        QRectF stage;
        std::optional<QRectF> category;
    };

    explicit TimelineDelegate(MetaSource meta, QObject *parent = nullptr);

    // The lines' width; the list sets it from its own.
    void setWidth(int width) { m_width = width; }

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The geometry of the project line at `index` painted into `rect` in `font`; none for a heading.
    std::optional<RowGeometry> rowGeometry(const QRectF &rect, const QFont &font, const QModelIndex &index) const;
    // A row's tooltip: "Phase: " and "Kategorie: " with the whole name over their chips, else the
    // whole title.
    bool helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                   const QModelIndex &index) override;

private:
    MetaSource m_meta;
    int m_width = 600;
};

} // namespace Keldora
