#include "StatsCharts.h"

#include "UI/Color.h"
#include "UI/Format.h"
#include "UI/SmallViews.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegendMarker>
#include <QPainter>
#include <QPainterPath>
#include <QPieSeries>
#include <QPieSlice>
#include <QResizeEvent>
#include <QValueAxis>
#include <QVBoxLayout>

#include <cmath>

namespace Keldora::Statistics::Charts {

namespace {

constexpr qsizetype donutItems = 6;
constexpr qsizetype barItems = 8;

QWidget *noData(QWidget *parent)
{
    QLabel *label = UI::captionLabel(QStringLiteral("Keine Daten im Zeitraum."), parent);
    return label;
}

QColor brand()
{
    return UI::Color::keldora();
}

// The labels of a chart's axes in the caption size, so that a month's "Mär 25" fits its column.
void captionLabels(QChart &chart, const QWidget &parent)
{
    QFont caption = parent.font();
    caption.setPointSizeF(caption.pointSizeF() * 0.85);
    for (QAbstractAxis *axis : chart.axes()) {
        axis->setLabelsFont(caption);
        axis->setLabelsColor(parent.palette().color(QPalette::WindowText));
    }
}

// Horizontal bars whose labels keep their whole text: the plot leaves the widest label its room on
// the left, and the value axis leaves the widest count its room after the longest bar.
class LabelledBarsView : public QChartView {
public:
    LabelledBarsView(QChart *chart, QStringList labels, qint64 largest, QValueAxis *values, QWidget *parent)
        : QChartView(chart, parent)
        , m_labels(std::move(labels))
        , m_largest(std::max<qint64>(largest, 1))
        , m_values(values)
    {
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QChartView::resizeEvent(event);
        const QFontMetrics labels(chart()->axes(Qt::Vertical).value(0)->labelsFont());
        int widest = 0;
        for (const QString &label : std::as_const(m_labels))
            widest = std::max(widest, labels.horizontalAdvance(label));
        const int left = std::min(widest + 12, width() / 2);
        const int plot = std::max(width() - left - 2, 1);
        chart()->setPlotArea(QRectF(left, 0, plot, height()));
        // The count after the longest bar, with a little air, stays inside the plot.
        const int count = QFontMetrics(font()).horizontalAdvance(QString::number(m_largest)) + 10;
        const double share = plot > count ? double(plot - count) / double(plot) : 0.5;
        m_values->setRange(0, double(m_largest) / share);
    }

private:
    QStringList m_labels;
    qint64 m_largest;
    QValueAxis *m_values;
};

QChartView *chartView(QChart *chart, int height, QWidget *parent, QChartView *view = nullptr)
{
    chart->setBackgroundVisible(false);
    chart->setMargins(QMargins(0, 0, 0, 0));
    chart->setAnimationOptions(QChart::NoAnimation);
    captionLabels(*chart, *parent);
    if (!view)
        view = new QChartView(chart, parent);
    view->setRenderHint(QPainter::Antialiasing);
    view->setFixedHeight(height);
    view->setStyleSheet(QStringLiteral("background: transparent"));
    return view;
}

// Vertical bars per month whose labels turn upright where the chart would have to shorten them to
// lie side by side.
class MonthBarsView : public QChartView {
public:
    MonthBarsView(QChart *chart, QBarCategoryAxis *months, QWidget *parent)
        : QChartView(chart, parent)
        , m_months(months)
    {
        connect(months, &QAbstractAxis::labelsTruncatedChanged, this, [months](bool truncated) {
            if (truncated && months->labelsAngle() == 0)
                months->setLabelsAngle(-90);
        });
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        m_months->setLabelsAngle(0); // lying again where they fit
        QChartView::resizeEvent(event);
    }

private:
    QBarCategoryAxis *m_months;
};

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
        const QColor accent = brand();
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
            bar.addRoundedRect(QRectF(track.topLeft(), QSizeF(track.width() * double(step.value) / double(top), 10)), 5, 5);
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
    auto *box = new QWidget(parent);
    auto *row = new QHBoxLayout(box);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(16);
    auto *series = new QPieSeries;
    series->setHoleSize(0.6);
    series->setPieSize(1.0);
    const QList<LabelValue> shown = items.mid(0, donutItems);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        QPieSlice *slice = series->append(shown.at(i).label, double(shown.at(i).value));
        slice->setColor(paletteColor(i));
        slice->setBorderColor(box->palette().color(QPalette::AlternateBase));
        slice->setBorderWidth(1);
    }
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    QChartView *view = chartView(chart, 140, box);
    view->setFixedWidth(140);
    row->addWidget(view);
    auto *legend = new QVBoxLayout;
    legend->setSpacing(4);
    for (qsizetype i = 0; i < shown.size(); ++i) {
        auto *line = new QHBoxLayout;
        line->setSpacing(6);
        auto *dot = new QLabel(box);
        dot->setFixedSize(8, 8);
        dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(paletteColor(i).name()));
        line->addWidget(dot);
        QLabel *label = UI::captionLabel(shown.at(i).label, box);
        label->setToolTip(UI::plainToolTip(QStringLiteral("%1: %2").arg(shown.at(i).label).arg(shown.at(i).value)));
        label->setWordWrap(false);
        label->setMinimumWidth(1);
        line->addWidget(label, 1);
        line->addWidget(UI::captionLabel(QString::number(shown.at(i).value), box));
        legend->addLayout(line);
    }
    legend->addStretch(1);
    row->addLayout(legend, 1);
    return box;
}

QWidget *horizontalBars(const QList<LabelValue> &items, QWidget *parent)
{
    if (items.isEmpty())
        return noData(parent);
    const QList<LabelValue> shown = items.mid(0, barItems);
    auto *set = new QBarSet(QStringLiteral("Anzahl"));
    set->setColor(brand());
    set->setBorderColor(brand());
    QStringList labels;
    qint64 largest = 1;
    // The chart draws its first category at the bottom; the largest stands on top.
    for (auto it = shown.crbegin(); it != shown.crend(); ++it) {
        set->append(double(it->value));
        labels.append(it->label);
        largest = std::max(largest, it->value);
    }
    auto *series = new QHorizontalBarSeries;
    series->append(set);
    series->setLabelsVisible(true);
    series->setLabelsPosition(QAbstractBarSeries::LabelsOutsideEnd);
    series->setLabelsFormat(QStringLiteral("@value"));
    series->setLabelsPrecision(12);
    // The counts stand beside the bars, on the card: in the card's text colour, not on the bar's.
    set->setLabelColor(parent->palette().color(QPalette::WindowText));
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    // The axis draws its labels as HTML: a source or reason such as "A<B" is escaped to read as typed.
    auto *categories = new QBarCategoryAxis;
    for (const QString &label : std::as_const(labels))
        categories->append(label.toHtmlEscaped());
    categories->setGridLineVisible(false);
    categories->setTruncateLabels(false);
    chart->addAxis(categories, Qt::AlignLeft);
    series->attachAxis(categories);
    auto *values = new QValueAxis;
    values->setRange(0, double(largest) * 1.15);
    values->setVisible(false);
    chart->addAxis(values, Qt::AlignBottom);
    series->attachAxis(values);
    return chartView(chart, int(shown.size()) * 28 + 8, parent, new LabelledBarsView(chart, labels, largest, values, parent));
}

QWidget *monthBars(const QList<LabelValue> &items, QWidget *parent)
{
    if (items.isEmpty())
        return noData(parent);
    auto *set = new QBarSet(QStringLiteral("Anzahl"));
    set->setColor(brand());
    set->setBorderColor(brand());
    QStringList labels;
    qint64 largest = 1;
    for (const LabelValue &item : items) {
        set->append(double(item.value));
        labels.append(monthLabel(item.label));
        largest = std::max(largest, item.value);
    }
    auto *series = new QBarSeries;
    series->append(set);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->hide();
    auto *months = new QBarCategoryAxis;
    months->append(labels);
    chart->addAxis(months, Qt::AlignBottom);
    series->attachAxis(months);
    auto *values = new QValueAxis;
    values->setRange(0, double(largest));
    values->setLabelFormat(QStringLiteral("%d"));
    values->applyNiceNumbers();
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    return chartView(chart, 160, parent, new MonthBarsView(chart, months, parent));
}

QWidget *funnel(const QList<LabelValue> &steps, QWidget *parent)
{
    return new FunnelView(steps, parent);
}

QWidget *revenueComparison(const StatsModel &model, QWidget *parent)
{
    auto *last = new QBarSet(QString::number(model.thisYear - 1));
    last->setColor(UI::Color::withAlpha(UI::Color::fromHex(u"#c9a06a"), 0.55));
    last->setBorderColor(last->color());
    auto *current = new QBarSet(QString::number(model.thisYear));
    current->setColor(brand());
    current->setBorderColor(brand());
    QStringList months;
    double largest = 1;
    for (int i = 0; i < 12; ++i) {
        last->append(double(model.revLast.at(i)) / 100.0);
        current->append(double(model.revThis.at(i)) / 100.0);
        months.append(monthAbbreviation(i + 1));
        largest = std::max({largest, double(model.revLast.at(i)) / 100.0, double(model.revThis.at(i)) / 100.0});
    }
    auto *series = new QBarSeries;
    series->append(last);
    series->append(current);
    auto *chart = new QChart;
    chart->addSeries(series);
    chart->legend()->setAlignment(Qt::AlignBottom);
    auto *axis = new QBarCategoryAxis;
    axis->append(months);
    chart->addAxis(axis, Qt::AlignBottom);
    series->attachAxis(axis);
    // The marks as the program writes amounts: the nice steps of a value axis, labelled by cents.
    QValueAxis steps;
    steps.setRange(0, largest);
    steps.applyNiceNumbers();
    auto *values = new QCategoryAxis;
    values->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    values->setRange(steps.min(), steps.max());
    values->setStartValue(steps.min());
    const int marks = std::max(steps.tickCount(), 2);
    for (int i = 0; i < marks; ++i) {
        const double euros = steps.min() + (steps.max() - steps.min()) * i / (marks - 1);
        values->append(UI::Format::price(qint64(euros * 100.0)), euros);
    }
    chart->addAxis(values, Qt::AlignLeft);
    series->attachAxis(values);
    return chartView(chart, 220, parent);
}

} // namespace Keldora::Statistics::Charts
