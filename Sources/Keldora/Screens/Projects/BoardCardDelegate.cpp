#include "BoardCardDelegate.h"

#include "Screens/Projects/BoardColumnModel.h"
#include "Screens/Projects/OverviewTexts.h"
#include "Screens/Projects/ProjectLooks.h"
#include "Screens/Projects/ProjectPainting.h"
#include "UI/AppSymbol.h"
#include "UI/Color.h"
#include "UI/Gauge.h"
#include "UI/Format.h"
#include "UI/SmallViews.h"

#include <QFontMetricsF>
#include <QAbstractItemView>
#include <QHelpEvent>
#include <QPainter>
#include <QToolTip>

#include <cmath>

namespace Keldora {

namespace {

constexpr qreal padding = 12;
constexpr qreal spacing = 8;
constexpr qreal avatarSide = 18;
constexpr qreal barHeight = 4;

using ProjectPainting::Fonts;
using ProjectPainting::lineHeight;

qreal dateHeight(const Fonts &fonts)
{
    return lineHeight(fonts.caption2Medium) + 6;
}

qreal categoryHeight(const Fonts &fonts)
{
    return lineHeight(fonts.caption) + 4;
}

qreal tasksHeight(const ProjectRow &project, const Fonts &fonts)
{
    return project.taskTotal >= 1 ? barHeight + 4 + lineHeight(fonts.caption2) : lineHeight(fonts.caption2);
}

// Where the card's parts start, from the card's top; the date only with a date.
struct Rows {
    qreal title = padding;
    std::optional<qreal> date;
    qreal category = 0;
    qreal tasks = 0;
    qreal footer = 0;
    qreal height = 0;
};

Rows rowsOf(const ProjectRow &project, const Fonts &fonts)
{
    Rows rows;
    qreal y = rows.title + lineHeight(fonts.semibold) + spacing;
    if (project.eventDate) {
        rows.date = y;
        y += dateHeight(fonts) + spacing;
    }
    rows.category = y;
    rows.tasks = rows.category + categoryHeight(fonts) + spacing;
    rows.footer = rows.tasks + tasksHeight(project, fonts) + spacing;
    rows.height = rows.footer + avatarSide + padding;
    return rows;
}

} // namespace

BoardCardDelegate::BoardCardDelegate(MetaSource meta, QColor stageColor, QObject *parent)
    : QStyledItemDelegate(parent)
    , m_meta(std::move(meta))
    , m_stageColor(stageColor)
{
}

int BoardCardDelegate::cardHeight(const ProjectRow &project, const QFont &font)
{
    return int(std::ceil(rowsOf(project, ProjectPainting::fontsOf(font)).height));
}

void BoardCardDelegate::paintCard(QPainter &painter, const QRect &rect, const ProjectRow &project, const QFont &font,
                                  const QPalette &palette, const std::optional<KeldoraKit::Meta> &meta,
                                  const QColor &stageColor, bool lifted)
{
    const Fonts &fonts = ProjectPainting::fontsOf(font);
    ProjectPainting::paintCard(painter, rect, 14, palette, lifted);
    painter.save();
    if (lifted)
        painter.translate(0, -2);
    const QRectF content = QRectF(rect).adjusted(padding, padding, -padding, -padding);
    const QColor secondary = ProjectPainting::secondaryText(palette);
    qreal y = content.top();

    painter.setFont(fonts.semibold);
    painter.setPen(palette.color(QPalette::WindowText));
    const qreal titleHeight = lineHeight(fonts.semibold);
    painter.drawText(QRectF(content.left(), y, content.width(), titleHeight), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetricsF(fonts.semibold).elidedText(project.title, Qt::ElideRight, content.width()));
    y += titleHeight;

    if (project.eventDate) {
        y += spacing;
        const QString date = UI::Format::eventDate(project.eventDate);
        const qreal iconSide = lineHeight(fonts.caption2Medium);
        const QSizeF text = ProjectPainting::chipSize(date, fonts.caption2Medium, 0, 0);
        const QRectF pill(content.left(), y, 7 + iconSide + 4 + text.width() + 7, dateHeight(fonts));
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(UI::Color::withAlpha(palette.color(QPalette::Mid), 0.25));
        painter.drawRoundedRect(pill, 7, 7);
        UI::AppSymbol::paint(painter, QStringLiteral("calendar"), fonts.caption2Medium.pointSizeF(),
                             QRectF(pill.left() + 7, pill.top() + 3, iconSide, iconSide), secondary);
        painter.setFont(fonts.caption2Medium);
        painter.setPen(secondary);
        painter.drawText(QRectF(pill.left() + 7 + iconSide + 4, pill.top(), text.width() + 1, pill.height()),
                         Qt::AlignLeft | Qt::AlignVCenter, date);
        y += pill.height();
    }

    y += spacing;
    const QString categoryText = ProjectLooks::categoryText(meta, project.category);
    const QSizeF chip = ProjectPainting::chipSize(categoryText, fonts.caption, 7, 2);
    ProjectPainting::paintChip(painter,
                               QRectF(content.left(), y, std::min(chip.width(), content.width()), chip.height()),
                               categoryText, fonts.caption, ProjectLooks::categoryColor(meta, project.category), 7);
    y += categoryHeight(fonts);

    y += spacing;
    painter.setFont(fonts.caption2);
    if (project.taskTotal >= 1) {
        UI::paintGauge(painter, QRectF(content.left(), y, content.width(), barHeight),
                       double(project.taskDone) / double(project.taskTotal), stageColor, palette);
        y += barHeight + 4;
        painter.setPen(secondary);
        painter.drawText(QRectF(content.left(), y, content.width(), lineHeight(fonts.caption2)),
                         Qt::AlignLeft | Qt::AlignVCenter,
                         OverviewTexts::percentText(project.taskDone, project.taskTotal));
        y += lineHeight(fonts.caption2);
    } else {
        painter.setPen(ProjectPainting::secondaryText(palette));
        painter.drawText(QRectF(content.left(), y, content.width(), lineHeight(fonts.caption2)),
                         Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Keine Aufgaben"));
        y += lineHeight(fonts.caption2);
    }

    y += spacing;
    const QRectF footer(content.left(), y, content.width(), avatarSide);
    qreal priceWidth = 0;
    if (project.priceCents && *project.priceCents > 0) {
        const QString price = UI::Format::price(project.priceCents);
        priceWidth = QFontMetricsF(fonts.captionMedium).horizontalAdvance(price);
        painter.setFont(fonts.captionMedium);
        painter.setPen(palette.color(QPalette::WindowText));
        painter.drawText(footer, Qt::AlignRight | Qt::AlignVCenter, price);
    }
    if (!project.contactName.isEmpty()) {
        const QColor brand = UI::Color::keldora(palette);
        const QColor disc = UI::Color::withAlpha(brand, 0.15);
        ProjectPainting::paintDot(painter, QPointF(footer.left() + avatarSide / 2, footer.center().y()), avatarSide,
                                  disc);
        QFont avatar = fonts.semibold;
        avatar.setPointSizeF(9);
        painter.setFont(avatar);
        painter.setPen(UI::Color::readable(brand,
                                           {UI::Color::blended(disc, palette.color(QPalette::Base)),
                                            UI::Color::blended(disc, palette.color(QPalette::AlternateBase))}));
        painter.drawText(QRectF(footer.left(), footer.top(), avatarSide, avatarSide), Qt::AlignCenter,
                         OverviewTexts::initial(project.contactName));
        const qreal nameLeft = footer.left() + avatarSide + 6;
        const qreal nameWidth = std::max(0.0, footer.right() - nameLeft - priceWidth - 4);
        painter.setFont(fonts.caption);
        painter.setPen(secondary);
        painter.drawText(QRectF(nameLeft, footer.top(), nameWidth, footer.height()), Qt::AlignLeft | Qt::AlignVCenter,
                         QFontMetricsF(fonts.caption).elidedText(project.contactName, Qt::ElideRight, nameWidth));
    }
    painter.restore();
}

void BoardCardDelegate::paintProject(QPainter &painter, const QRect &rect, const ProjectRow &project, const QFont &font,
                                     const QPalette &palette, bool lifted) const
{
    paintCard(painter, rect, project, font, palette, m_meta(), m_stageColor, lifted);
}

void BoardCardDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *column = qobject_cast<const BoardColumnModel *>(index.model());
    if (!column)
        return;
    paintProject(*painter, option.rect, column->project(index.row()), option.font, option.palette,
                 option.state.testFlag(QStyle::State_MouseOver));
}

bool BoardCardDelegate::helpEvent(QHelpEvent *event, QAbstractItemView *view, const QStyleOptionViewItem &option,
                                  const QModelIndex &index)
{
    const auto *column = qobject_cast<const BoardColumnModel *>(index.model());
    if (!column || event->type() != QEvent::ToolTip)
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    const ProjectRow &project = column->project(index.row());
    const Rows rows = rowsOf(project, ProjectPainting::fontsOf(option.font));
    const qreal y = event->pos().y() - option.rect.top();
    QString tip = project.title;
    if (y >= rows.footer)
        tip = project.contactName.isEmpty() ? QString() : QStringLiteral("Kontakt: ") + project.contactName;
    else if (y >= rows.tasks)
        tip = project.taskTotal >= 1 ? OverviewTexts::tasksTooltip(project.taskDone, project.taskTotal) : QString();
    else if (y >= rows.category)
        tip = QStringLiteral("Kategorie: ") + ProjectLooks::categoryText(m_meta(), project.category);
    else if (rows.date && y >= *rows.date)
        tip = QStringLiteral("Projektdatum");
    if (tip.isEmpty())
        QToolTip::hideText();
    else
        QToolTip::showText(event->globalPos(), UI::plainToolTip(tip), view);
    return true;
}

QSize BoardCardDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const
{
    const auto *column = qobject_cast<const BoardColumnModel *>(index.model());
    if (!column)
        return {};
    return {m_width, cardHeight(column->project(index.row()), option.font)};
}

} // namespace Keldora
