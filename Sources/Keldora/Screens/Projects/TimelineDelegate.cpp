#include "TimelineDelegate.h"

#include "Screens/Projects/ProjectLooks.h"
#include "Screens/Projects/ProjectPainting.h"
#include "Screens/Projects/TimelineEntryModel.h"
#include "UI/Color.h"
#include "UI/Format.h"

#include <QFontMetricsF>
#include <QPainter>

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

// The chips at the card's trailing edge, right to left: the stage, then the category when known.
qreal paintChips(QPainter &painter, const QRectF &content, const ProjectRow &project,
                 const std::optional<KeldoraKit::Meta> &meta, const Fonts &fonts)
{
    qreal right = content.right();
    const QString stage = ProjectLooks::stageLabel(meta, project.status);
    const QSizeF stageSize = ProjectPainting::chipSize(stage, fonts.captionMedium, 8, 2);
    ProjectPainting::paintChip(painter,
                               QRectF(right - stageSize.width(), content.center().y() - stageSize.height() / 2,
                                      stageSize.width(), stageSize.height()),
                               stage, fonts.captionMedium, ProjectLooks::stageColor(meta, project.status));
    right -= stageSize.width() + 12;
    if (const auto category = ProjectLooks::category(meta, project.category)) {
        const QSizeF size = ProjectPainting::chipSize(category->label, fonts.caption, 7, 2);
        ProjectPainting::paintChip(painter,
                                   QRectF(right - size.width(), content.center().y() - size.height() / 2, size.width(),
                                          size.height()),
                                   category->label, fonts.caption, UI::Color::fromHex(category->color));
        right -= size.width() + 12;
    }
    return right;
}

void paintRow(QPainter &painter, const QRectF &card, const ProjectRow &project, bool withDate,
              const std::optional<KeldoraKit::Meta> &meta, const QPalette &palette, const Fonts &fonts)
{
    ProjectPainting::paintCard(painter, card, 12, palette, false);
    const QRectF content = card.adjusted(cardPadding, cardPadding, -cardPadding, -cardPadding);
    const QColor secondary = ProjectPainting::secondaryText(palette);
    qreal left = content.left();
    painter.save();
    if (withDate) {
        const qreal day = lineHeight(fonts.headline);
        const qreal top = content.center().y() - (day + lineHeight(fonts.caption2)) / 2;
        painter.setFont(fonts.headline);
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(QRectF(left, top, dateColumn, day), Qt::AlignCenter,
                         QString::number(project.eventDate->toLocalTime().date().day()));
        painter.setFont(fonts.caption2);
        painter.setPen(secondary);
        painter.drawText(QRectF(left, top + day, dateColumn, lineHeight(fonts.caption2)), Qt::AlignCenter,
                         Timeline::weekdayText(*project.eventDate));
        left += dateColumn + 12;
    }
    const qreal right = paintChips(painter, content, project, meta, fonts);
    const qreal width = std::max(0.0, right - left);
    const qreal title = lineHeight(fonts.medium);
    const qreal top = content.center().y() - (title + 2 + lineHeight(fonts.caption)) / 2;
    painter.setFont(fonts.medium);
    painter.setPen(palette.color(QPalette::WindowText));
    painter.drawText(QRectF(left, top, width, title), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(fonts.medium).elidedText(project.title, Qt::ElideRight, width));
    QString subline = project.contactName.isEmpty() ? QStringLiteral("—") : project.contactName;
    if (withDate)
        subline += QStringLiteral(" · ") + UI::Format::time(project.eventDate);
    painter.setFont(fonts.caption);
    painter.setPen(secondary);
    painter.drawText(QRectF(left, top + title + 2, width, lineHeight(fonts.caption)), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(fonts.caption).elidedText(subline, Qt::ElideRight, width));
    painter.restore();
}

void paintHeading(QPainter &painter, const QRectF &rect, const Entry &line, const QPalette &palette,
                  const Fonts &fonts)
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
        ProjectPainting::paintChip(painter,
                                   QRectF(text.left() + width + 8, text.center().y() - size.height() / 2, size.width(),
                                          size.height()),
                                   badge, fonts.caption2Medium, UI::Color::keldora(palette));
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
        paintRow(*painter, QRectF(rect.left(), rect.top() + rowSpacing / 2, rect.width(), rect.height() - rowSpacing),
                 line.project, false, m_meta(), option.palette, fonts);
        return;
    case Entry::Kind::railRow: {
        const QRectF card(rect.left() + railWidth, rect.top() + rowSpacing / 2, rect.width() - railWidth,
                          rect.height() - rowSpacing);
        const qreal centreX = rect.left() + 9;
        // The rail: through the dots, from 4 points under the month's first dot's row top to 4 above its last.
        painter->save();
        painter->setPen(Qt::NoPen);
        painter->setBrush(UI::Color::withAlpha(option.palette.color(QPalette::WindowText), 0.15));
        const qreal top = line.first ? rect.top() + 4 : rect.top();
        const qreal bottom = line.last ? rect.bottom() - 4 : rect.bottom() + 1;
        painter->drawRect(QRectF(centreX - 1, top, 2, bottom - top));
        painter->restore();
        ProjectPainting::paintDot(*painter, QPointF(centreX, card.center().y()), 10,
                                  ProjectLooks::stageColor(m_meta(), line.project.status));
        paintRow(*painter, card, line.project, true, m_meta(), option.palette, fonts);
        return;
    }
    }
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
