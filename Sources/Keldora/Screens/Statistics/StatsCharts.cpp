#include "StatsCharts.h"

#include "Screens/Statistics/ChartViews.h"
#include "Screens/Statistics/ChartsModule.h"

#include "KeldoraKit/LateLibrary.h"
#include "UI/Color.h"
#include "UI/SmallViews.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace Keldora::Statistics::Charts {

namespace {

QWidget *noData(QWidget *parent)
{
    QLabel *label = UI::captionLabel(QStringLiteral("Keine Daten im Zeitraum."), parent);
    return label;
}

// Where the charts' library cannot be opened: why, in place of the chart.
QWidget *unavailable(QWidget *parent)
{
    QLabel *label = UI::captionLabel(
        KeldoraKit::LateLibrary::missingReason(QStringLiteral("Das Diagramm kann nicht angezeigt werden")), parent);
    label->setWordWrap(true);
    return label;
}

// The painted funnel: a line per step, then its bar on a track.
class FunnelView : public QWidget {
public:
    FunnelView(QList<LabelValue> steps, QWidget *parent)
        : QWidget(parent)
        , m_steps(std::move(steps))
    {
        setMinimumHeight(int(m_steps.size()) * rowHeight());
    }

    QSize sizeHint() const override { return {200, int(m_steps.size()) * rowHeight()}; }

protected:
    int rowHeight() const { return fontMetrics().height() + 4 + 10 + 8; }

    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        const qint64 top = std::max<qint64>(m_steps.isEmpty() ? 0 : m_steps.first().value, 1);
        const QColor accent = UI::Color::keldora();
        int y = 0;
        for (const LabelValue &step : m_steps) {
            const QRect line(0, y, width(), fontMetrics().height());
            painter.setPen(palette().color(QPalette::WindowText));
            painter.drawText(line, Qt::AlignLeft | Qt::AlignVCenter, step.label);
            painter.setPen(palette().color(QPalette::PlaceholderText));
            painter.drawText(line, Qt::AlignRight | Qt::AlignVCenter,
                             QStringLiteral("%1 · %2 %").arg(step.value).arg(funnelPercent(step.value, top)));
            const QRectF track(0, y + line.height() + 4, width(), 10);
            QPainterPath capsule;
            capsule.addRoundedRect(track, 5, 5);
            painter.fillPath(capsule, UI::Color::withAlpha(accent, 0.15));
            QPainterPath bar;
            bar.addRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * double(step.value) / double(top), 10)), 5,
                               5);
            painter.fillPath(bar.intersected(capsule), accent);
            y += rowHeight();
        }
    }

private:
    QList<LabelValue> m_steps;
};

} // namespace

qint64 funnelPercent(qint64 value, qint64 first)
{
    return qint64(std::round(double(value) / double(std::max<qint64>(first, 1)) * 100.0));
}

QWidget *donut(const QList<LabelValue> &items, QWidget *parent)
{
    if (items.isEmpty())
        return noData(parent);
    ChartViews::Factory *charts = chartsModule();
    if (!charts)
        return unavailable(parent);
    QList<QColor> colours;
    for (qsizetype i = 0; i < items.size(); ++i)
        colours.append(paletteColor(i));
    return charts->donut(items, colours, parent);
}

QWidget *horizontalBars(const QList<LabelValue> &items, QWidget *parent)
{
    if (items.isEmpty())
        return noData(parent);
    ChartViews::Factory *charts = chartsModule();
    return charts ? charts->horizontalBars(items, parent) : unavailable(parent);
}

QWidget *monthBars(const QList<LabelValue> &items, QWidget *parent)
{
    if (items.isEmpty())
        return noData(parent);
    ChartViews::Factory *charts = chartsModule();
    if (!charts)
        return unavailable(parent);
    QList<LabelValue> months;
    for (const LabelValue &item : items)
        months.append({monthLabel(item.label), item.value});
    return charts->monthBars(months, parent);
}

QWidget *funnel(const QList<LabelValue> &steps, QWidget *parent)
{
    return new FunnelView(steps, parent);
}

QWidget *revenueComparison(const StatsModel &model, QWidget *parent)
{
    ChartViews::Factory *charts = chartsModule();
    if (!charts)
        return unavailable(parent);
    ChartViews::RevenueYears years{model.thisYear, {}, {}, {}};
    for (int i = 0; i < 12; ++i) {
        years.lastYearCents.append(model.revLast.at(i));
        years.thisYearCents.append(model.revThis.at(i));
        years.months.append(monthAbbreviation(i + 1));
    }
    return charts->revenueComparison(years, parent);
}

} // namespace Keldora::Statistics::Charts
