#include "GanttChart.h"

#include "Screens/Projects/ProjectPainting.h"
#include "UI/Color.h"
#include "UI/Format.h"

#include "KeldoraKit/CalendarMath.h"

#include <QFontMetricsF>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace Keldora {

namespace {

constexpr qreal rowHeight = 30;
constexpr qreal axisHeight = 24;
constexpr qreal ganttBarHeight = 16;
constexpr qreal labelGap = 8;
constexpr qreal maxLabelWidth = 200;

} // namespace

GanttChart::GanttChart(QList<Gantt::Bar> bars, QDateTime now, QWidget *parent)
    : QWidget(parent)
    , m_bars(std::move(bars))
    , m_now(std::move(now))
{
    m_from = m_now;
    m_to = m_now;
    for (const Gantt::Bar &bar : m_bars) {
        m_from = std::min(m_from, bar.start);
        m_to = std::max(m_to, bar.end);
    }
    const qint64 room = std::max<qint64>(m_from.secsTo(m_to) / 40, 86400);
    m_from = m_from.addSecs(-room);
    m_to = m_to.addSecs(room);
    setFixedHeight(Gantt::chartHeight(m_bars.size()));
    setMinimumWidth(320);
}

void GanttChart::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const ProjectPainting::Fonts fonts(font());
    const QPalette &colours = palette();
    const QFontMetricsF labels(fonts.caption);
    qreal labelWidth = 0;
    for (const Gantt::Bar &bar : m_bars)
        labelWidth = std::max(labelWidth, labels.horizontalAdvance(Gantt::rowLabel(bar.category)));
    labelWidth = std::min(labelWidth, maxLabelWidth);
    const QRectF plot(labelWidth + labelGap, 16, width() - labelWidth - labelGap, height() - 16 - axisHeight);
    const double span = double(std::max<qint64>(m_from.secsTo(m_to), 1));
    const auto xOf = [&](const QDateTime &time) {
        return plot.left() + plot.width() * double(m_from.secsTo(time)) / span;
    };

    // A grid line per month, and its label where the one before leaves room.
    const QLocale &german = UI::Format::locale();
    painter.setFont(fonts.caption2);
    const QFontMetricsF axisText(fonts.caption2);
    const QColor secondary = ProjectPainting::secondaryText(colours);
    const QDate first = m_from.toLocalTime().date();
    QList<qreal> starts;
    QStringList texts;
    QList<qreal> widths;
    for (const QDate &month : Gantt::months(first, m_to.toLocalTime().date())) {
        const QDateTime start = KeldoraKit::CalendarMath::startOfDay(month);
        if (start < m_from)
            continue;
        const qreal x = xOf(start);
        painter.setPen(QPen(ProjectPainting::separator(colours), 1));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        starts.append(x + 2);
        texts.append(german.toString(month, QStringLiteral("MMM yy")));
        widths.append(axisText.horizontalAdvance(texts.last()));
    }
    painter.setPen(secondary);
    for (const qsizetype label : Gantt::spacedLabels(starts, widths, 8, width())) {
        painter.drawText(QRectF(starts.at(label), plot.bottom() + 4, widths.at(label) + 1, axisHeight - 4),
                         Qt::AlignLeft | Qt::AlignTop, texts.at(label));
    }

    // The rows: the title at the leading edge, the bar in a capsule.
    for (qsizetype row = 0; row < m_bars.size(); ++row) {
        const Gantt::Bar &bar = m_bars.at(row);
        const qreal centre = plot.top() + rowHeight * (qreal(row) + 0.5);
        if (centre + rowHeight < event->rect().top() || centre - rowHeight > event->rect().bottom())
            continue;
        painter.setFont(fonts.caption);
        painter.setPen(secondary);
        painter.drawText(QRectF(0, centre - rowHeight / 2, labelWidth, rowHeight), Qt::AlignRight | Qt::AlignVCenter,
                         labels.elidedText(Gantt::rowLabel(bar.category), Qt::ElideRight, labelWidth));
        const QRectF shape(QPointF(xOf(bar.start), centre - ganttBarHeight / 2),
                           QPointF(xOf(bar.end), centre + ganttBarHeight / 2));
        painter.setPen(Qt::NoPen);
        painter.setBrush(bar.color);
        painter.drawRoundedRect(shape, ganttBarHeight / 2, ganttBarHeight / 2);
    }

    // The present: a red line over the whole plot with "Heute" at its top.
    const QColor red(255, 59, 48);
    const qreal now = xOf(m_now);
    painter.setPen(QPen(QColor(red.red(), red.green(), red.blue(), 204), 1.5));
    painter.drawLine(QPointF(now, plot.top()), QPointF(now, plot.bottom()));
    const QString today = QStringLiteral("Heute");
    const QSizeF size(QFontMetricsF(fonts.caption2Medium).horizontalAdvance(today) + 8,
                      QFontMetricsF(fonts.caption2Medium).height());
    const QRectF badge(now - size.width() / 2, plot.top() - size.height(), size.width(), size.height());
    painter.setPen(Qt::NoPen);
    painter.setBrush(red);
    painter.drawRoundedRect(badge, 3, 3);
    painter.setFont(fonts.caption2Medium);
    painter.setPen(UI::Color::textOn(red));
    painter.drawText(badge, Qt::AlignCenter, today);
}

} // namespace Keldora
