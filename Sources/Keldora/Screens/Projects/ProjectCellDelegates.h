#pragma once

#include <QStyledItemDelegate>

namespace Keldora {

// A cell painted by hand over the row's background and selection as the style draws them.
class PaintedCellDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

protected:
    void paintBackground(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const;
    static QColor textColor(const QStyleOptionViewItem &option);
};

// The project list's "Projekt" cell: an 8-point dot in the stage's colour, then the title.
class StageDotDelegate : public PaintedCellDelegate {
    Q_OBJECT

public:
    using PaintedCellDelegate::PaintedCellDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The title's width with the dot before it, as the columns share the list's width by it.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

// The list's "Aufgaben" cell: a gauge of done of total with "3/5" beside it in the brand colour;
// empty while there is no task.
class TaskProgressDelegate : public PaintedCellDelegate {
    Q_OBJECT

public:
    using PaintedCellDelegate::PaintedCellDelegate;
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override;
    // The fraction's width beside a gauge of its least length.
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override;
};

} // namespace Keldora
