#include "TimelineDelegate.h"

#include "Screens/Projects/ProjectLooks.h"
#include "Screens/Projects/ProjectPainting.h"
#include "Screens/Projects/TimelineEntryModel.h"
#include "UI/Color.h"
#include "UI/Format.h"
#include "UI/SmallViews.h"

#include "KeldoraKit/CalendarMath.h"

#include <QFontMetricsF>
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <algorithm>
#include <cmath>

namespace Keldora {

namespace {

using Timeline::Entry;
using Fonts = ProjectPainting::Fonts;
using ProjectPainting::lineHeight;

constexpr qreal railWidth = 26; // leading padding 4, the dot 10, spacing 12
constexpr qreal rowSpacing = 8;
constexpr qreal headingGap = 16;
constexpr qreal cardPadding = 10;
constexpr qreal dateColumn = 44;

qreal cardHeight(const Fonts &fonts)
{
    const qreal date = lineHeight(fonts.headline) + lineHeight(fonts.caption2);
    const qreal title = lineHeight(fonts.medium) + 2 + lineHeight(fonts.caption);
    return 2 * cardPadding + std::max(date, title);
}

qreal headingHeight(const Fonts &fonts)
{
    return headingGap + lineHeight(fonts.semibold) + 2;
}

using RowGeometry = TimelineDelegate::RowGeometry;

QRectF chipAt(qreal right, const QRectF &content, const QSizeF &size)
{
    return {right - size.width(), content.center().y() - size.height() / 2, size.width(), size.height()};
}

// The card of a line: a rail row's beside the rail, an undated row's over the whole width.
QRectF cardOf(const Entry &line, const QRectF &rect)
{
    const qreal left = line.kind == Entry::Kind::railRow ? railWidth : 0;
    return {rect.left() + left, rect.top() + rowSpacing / 2, rect.width() - left, rect.height() - rowSpacing};
}

QRectF contentOf(const QRectF &card)
{
    return card.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding);
}

// The chips at the card's trailing edge, right to left: the stage, then the category when known. A
// long stage name ends in "…" at a quarter of the card, a long category name where the title keeps
// half of it; the title takes what the date column and the chips leave.
RowGeometry geometryOf(const QRectF &content, const ProjectRow &project, bool withDate,
                       const std::optional<KeldoraKit::Meta> &meta, const Fonts &fonts)
{
    RowGeometry geometry;
    QSizeF stage = ProjectPainting::chipSize(ProjectLooks::stageLabel(meta, project.status), fonts.captionMedium, 8, 2);
    stage.setWidth(std::min(stage.width(), content.width() / 4));
    geometry.stage = chipAt(content.right(), content, stage);
    qreal right = geometry.stage.left() - 12;
    if (const auto category = ProjectLooks::category(meta, project.category)) {
        QSizeF size = ProjectPainting::chipSize(category->label, fonts.caption, 7, 2);
        size.setWidth(std::min(size.width(), std::max(0.0, right - content.left() - content.width() / 2)));
        geometry.category = chipAt(right, content, size);
        right = geometry.category->left() - 12;
    }
    const qreal left = content.left() + (withDate ? dateColumn + 12 : 0);
    const qreal top = content.center().y() - (lineHeight(fonts.medium) + 2 + lineHeight(fonts.caption)) / 2;
    geometry.title = QRectF(left, top, std::max(0.0, right - left), lineHeight(fonts.medium));
    return geometry;
}

void paintRow(QPainter &painter, const QRectF &card, const ProjectRow &project, bool withDate,
              const std::optional<KeldoraKit::Meta> &meta, const QPalette &palette, const Fonts &fonts)
{
    ProjectPainting::paintCard(painter, card, 12, palette, false);
    const QRectF content = contentOf(card);
    const RowGeometry geometry = geometryOf(content, project, withDate, meta, fonts);
    const QColor secondary = ProjectPainting::secondaryText(palette);
    painter.save();
    if (withDate) {
        const qreal day = lineHeight(fonts.headline);
        const qreal top = content.center().y() - (day + lineHeight(fonts.caption2)) / 2;
        painter.setFont(fonts.headline);
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(QRectF(content.left(), top, dateColumn, day), Qt::AlignCenter,
                         QString::number(KeldoraKit::CalendarMath::eventDay(*project.eventDate).day()));
        painter.setFont(fonts.caption2);
        painter.setPen(secondary);
        painter.drawText(QRectF(content.left(), top + day, dateColumn, lineHeight(fonts.caption2)), Qt::AlignCenter,
                         Timeline::weekdayText(*project.eventDate));
    }
    ProjectPainting::paintChip(painter, geometry.stage, ProjectLooks::stageLabel(meta, project.status),
                               fonts.captionMedium, ProjectLooks::stageColor(meta, project.status), 8);
    if (geometry.category) {
        const auto category = ProjectLooks::category(meta, project.category);
        ProjectPainting::paintChip(painter, *geometry.category, category->label, fonts.caption,
                                   UI::Color::fromHex(category->color), 7);
    }
    const QRectF &title = geometry.title;
    painter.setFont(fonts.medium);
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(title, Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(fonts.medium).elidedText(project.title, Qt::ElideRight, title.width()));
    QString subline = project.contactName.isEmpty() ? QStringLiteral("—") : project.contactName;
    if (withDate)
        subline += QStringLiteral(" · ") + UI::Format::eventTime(project.eventDate);
    painter.setFont(fonts.caption);
    painter.setPen(secondary);
    painter.drawText(QRectF(title.left(), title.bottom() + 2, title.width(), lineHeight(fonts.caption)),
                     Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(fonts.caption).elidedText(subline, Qt::ElideRight, title.width()));
    painter.restore();
}

void paintHeading(QPainter &painter, const QRectF &rect, const Entry &line, const QPalette &palette, const Fonts &fonts)
{
    const QRectF text = rect.adjusted(0, headingGap, 0, 0);
    painter.save();
    painter.setFont(fonts.semibold);
    const bool secondary = line.kind == Entry::Kind::undatedHeading || line.past;
    painter.setPen(secondary ? ProjectPainting::secondaryText(palette) : palette.color(QPalette::WindowText));
    painter.drawText(text, Qt::AlignLeft | Qt::AlignVCenter, line.text);
    if (line.current) {
        const qreal width = QFontMetricsF(fonts.semibold).horizontalAdvance(line.text);
        const QString badge = QStringLiteral("aktueller Monat");
        const QSizeF size = ProjectPainting::chipSize(badge, fonts.caption2Medium, 7, 2);
        ProjectPainting::paintChip(
            painter,
            QRectF(text.left() + width + 8, text.center().y() - size.height() / 2, size.width(), size.height()), badge,
            fonts.caption2Medium, UI::Color::keldora(palette), 7);
    }
    painter.restore();
}

} // namespace

TimelineDelegate::TimelineDelegate(MetaSource meta, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_meta(std::move(meta))
{
}

void TimelineDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const TimelineEntryModel *>(index.model());
    if (!model)
        return;
    const Entry &line = model->entry(index.row());
    const Fonts &fonts = ProjectPainting::fontsOf(option.font);
    const QRectF rect = option.rect;
    switch (line.kind) {
    case Entry::Kind::monthHeading:
    case Entry::Kind::undatedHeading: paintHeading(*painter, rect, line, option.palette, fonts); return;
    case Entry::Kind::undatedRow:
        paintRow(*painter, cardOf(line, rect), line.project, false, m_meta(), option.palette, fonts);
        return;
    case Entry::Kind::railRow: {
        const QRectF card = cardOf(line, rect);
        const qreal centreX = rect.left() + 9;
        // The rail: from dot to dot, from 4 points under the month's first dot's row top to 4 above its last.
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(UI::Color::withAlpha(option.palette.color(QPalette::WindowText), 0.15));
        const qreal top = line.first ? rect.top() + 4 : rect.top();
        const qreal bottom = line.last ? rect.bottom() - 4 : rect.bottom() + 1;
        // Each dot sits in a gap of the rail, so that the two read apart.
        const qreal dotY = card.center().y();
        painter->drawRect(QRectF(centreX - 1, top, 2, std::max(0.0, dotY - 9 - top)));
        painter->drawRect(QRectF(centreX - 1, dotY + 9, 2, std::max(0.0, bottom - dotY - 9)));
        painter->restore();
        ProjectPainting::paintDot(*painter, QPointF(centreX, dotY), 10,
                                  ProjectLooks::stageColor(m_meta(), line.project.status));
        paintRow(*painter, card, line.project, true, m_meta(), option.palette, fonts);
        return;
    }
    }
}

bool TimelineDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                 const QModelIndex &index)
{
    const auto *model = qobject_cast<const TimelineEntryModel *>(index.model());
    if (!model || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const Entry &line = model->entry(index.row());
    if (line.kind != Entry::Kind::railRow && line.kind != Entry::Kind::undatedRow) {
        QToolTip::hideText();
        return true;
    }
    const RowGeometry geometry =
        geometryOf(contentOf(cardOf(line, option.rect)), line.project, line.kind == Entry::Kind::railRow, m_meta(),
                   ProjectPainting::fontsOf(option.font));
    QString tip = line.project.title;
    if (geometry.stage.contains(event->pos()))
        tip = QStringLiteral("Phase: ") + ProjectLooks::stageLabel(m_meta(), line.project.status);
    else if (geometry.category && geometry.category->contains(event->pos()))
        tip = QStringLiteral("Kategorie: ") + ProjectLooks::category(m_meta(), line.project.category)->label;
    QToolTip::showText(event->globalPos(), UI::plainToolTip(tip), view);
    return true;
}

std::optional<TimelineDelegate::RowGeometry> TimelineDelegate::rowGeometry(const QRectF &rect, const QFont &font,
                                                                           const QModelIndex &index) const
{
    const auto *model = qobject_cast<const TimelineEntryModel *>(index.model());
    if (!model)
        return std::nullopt;
    const Entry &line = model->entry(index.row());
    if (line.kind != Entry::Kind::railRow && line.kind != Entry::Kind::undatedRow)
        return std::nullopt;
    return geometryOf(contentOf(cardOf(line, rect)), line.project, line.kind == Entry::Kind::railRow, m_meta(),
                      ProjectPainting::fontsOf(font));
}

QSize TimelineDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *model = qobject_cast<const TimelineEntryModel *>(index.model());
    if (!model)
        return {};
    const Fonts &fonts = ProjectPainting::fontsOf(option.font);
    switch (model->entry(index.row()).kind) {
    case Entry::Kind::monthHeading:
    case Entry::Kind::undatedHeading: return {m_width, int(headingHeight(fonts))};
    case Entry::Kind::railRow:
    case Entry::Kind::undatedRow: return {m_width, int(cardHeight(fonts) + rowSpacing)};
    }
    return {};
}

} // namespace Keldora
