#include "ProjectCellDelegates.h"

#include "Screens/Projects/ProjectPainting.h"
#include "Screens/Projects/ProjectTableModel.h"
#include "Screens/Projects/OverviewTexts.h"
#include "UI/Color.h"
#include "UI/Gauge.h"

#include <QApplication>
#include <QFontMetricsF>
#include <QPainter>

#include <cmath>

namespace Keldora {

namespace {

// The cell's room before the title: its inset, the dot and the gap after it (6 + 16), and 4 after.
constexpr int dotSpace = 26;
// The gauge never gets shorter than this where the columns are shared by what they hold.
constexpr int leastGauge = 40;

} // namespace

void PaintedCellDelegate::paintBackground(QPainter *painter, const QStyleOptionViewItem &option,
                                          const QModelIndex &index) const
{
    QStyleOptionViewItem background = option;
    initStyleOption(&background, index);
    background.text.clear();
    const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
    style->drawControl(QStyle::CE_ItemViewItem, &background, painter, option.widget);
}

QColor PaintedCellDelegate::textColor(const QStyleOptionViewItem &option)
{
    return option.palette.color(option.state.testFlag(QStyle::State_Selected) ? QPalette::HighlightedText
                                                                              : QPalette::Text);
}

void StageDotDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    paintBackground(painter, option, index);
    const QRectF cell = QRectF(option.rect).adjusted(6, 0, -4, 0);
    const QPointF centre(cell.left() + 4, cell.center().y());
    ProjectPainting::paintDot(*painter, centre, 8, index.data(ProjectTableModel::colorRole).value<QColor>());
    if (option.state.testFlag(QStyle::State_Selected)) {
        // On the selection the stage's colour may not stand out: a ring in the row's text marks the dot.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(textColor(option), 1.5));
        painter->setBrush(Qt::NoBrush);
        painter->drawEllipse(centre, 4.5, 4.5);
        painter->restore();
    }
    const QRectF text = cell.adjusted(16, 0, 0, 0);
    painter->save();
    painter->setFont(option.font);
    painter->setPen(textColor(option));
    painter->drawText(text, Qt::AlignLeft | Qt::AlignVCenter,
                      QFontMetricsF(option.font).elidedText(index.data().toString(), Qt::ElideRight, text.width()));
    painter->restore();
}

QSize StageDotDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QSize text = PaintedCellDelegate::sizeHint(option, index);
    return {text.width() + dotSpace, text.height()};
}

QSize TaskProgressDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const QPoint progress = index.data(ProjectTableModel::progressRole).toPoint();
    const QFont small = ProjectPainting::fontsOf(option.font).caption2;
    const QString value = progress.y() < 1 ? QString() : OverviewTexts::tasksFraction(progress.x(), progress.y());
    const int valueWidth = int(std::ceil(QFontMetricsF(small).horizontalAdvance(value)));
    return {valueWidth + 6 + leastGauge + 12, PaintedCellDelegate::sizeHint(option, index).height()};
}

void TaskProgressDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    paintBackground(painter, option, index);
    const QPoint progress = index.data(ProjectTableModel::progressRole).toPoint();
    const int done = progress.x();
    const int total = progress.y();
    if (total < 1)
        return;
    const QFont small = ProjectPainting::fontsOf(option.font).caption2;
    const QString value = OverviewTexts::tasksFraction(done, total);
    const qreal valueWidth = QFontMetricsF(small).horizontalAdvance(value);
    const QRectF cell = QRectF(option.rect).adjusted(6, 0, -6, 0);
    const QColor brand = UI::Color::keldora(option.palette);
    const qreal barWidth = std::max(0.0, cell.width() - valueWidth - 6);
    UI::paintGauge(*painter, QRectF(cell.left(), cell.center().y() - 2, barWidth, 4), double(done) / double(total),
                   brand, option.palette);
    painter->save();
    painter->setFont(small);
    painter->setPen(textColor(option));
    painter->drawText(QRectF(cell.right() - valueWidth, cell.top(), valueWidth, cell.height()),
                      Qt::AlignRight | Qt::AlignVCenter, value);
    painter->restore();
}

} // namespace Keldora
