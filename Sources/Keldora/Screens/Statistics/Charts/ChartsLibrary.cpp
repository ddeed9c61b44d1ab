// The charts' library (keldora-charts): the program opens it the first time it shows a chart of the
// statistics.
#include "Screens/Statistics/ChartViews.h"

#include "UI/Color.h"
#include "UI/ElidedLabel.h"
#include "UI/Format.h"
#include "UI/SmallViews.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChart>
#include <QChartView>
#include <QGraphicsSimpleTextItem>
#include <QHBoxLayout>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QLegendMarker>
#include <QPieSeries>
#include <QPieSlice>
#include <QResizeEvent>
#include <QValueAxis>
#include <QVBoxLayout>

#include <type_traits>

namespace Keldora::Statistics {

namespace {

constexpr qsizetype donutItems = 6;
constexpr qsizetype barItems = 8;
constexpr qreal labelGap = 6; // between a bar's label and the plot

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

// Where the bars' labels stand beside `plot`: one line of `lineHeight` per bar, centred on its band
// (the first at the bottom, as the chart draws it), from the left edge to a little before the plot.
QList<QRectF> labelRows(int count, const QRectF &plot, qreal lineHeight)
{
    QList<QRectF> rows;
    const qreal band = count > 0 ? plot.height() / count : 0;
    for (int i = 0; i < count; ++i) {
        const qreal centre = plot.bottom() - band * (i + 0.5);
        rows.append(QRectF(0, centre - lineHeight / 2, std::max<qreal>(plot.left() - labelGap, 0), lineHeight));
    }
    return rows;
}

// Horizontal bars with their labels on the left: the plot leaves the widest label its room, up to
// half the width, and the value axis leaves the widest count its room after the longest bar. Each
// label stands level with its own bar and ends in "…" where its room is too short; it is drawn as
// plain text, so a source or reason with markup reads as typed.
class LabelledBarsView : public QChartView {
public:
    LabelledBarsView(QChart *chart, QStringList labels, qint64 largest, QValueAxis *values, QWidget *parent)
        : QChartView(chart, parent)
        , m_labels(std::move(labels))
        , m_largest(std::max<qint64>(largest, 1))
        , m_values(values)
    {
        for (qsizetype i = 0; i < m_labels.size(); ++i) {
            auto *item = new QGraphicsSimpleTextItem(chart);
            item->setBrush(parent->palette().color(QPalette::WindowText));
            m_items.append(item);
        }
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        QChartView::resizeEvent(event);
        QFont font = this->font();
        font.setPointSizeF(font.pointSizeF() * 0.85);
        const QFontMetrics metrics(font);
        int widest = 0;
        for (const QString &label : std::as_const(m_labels))
            widest = std::max(widest, metrics.horizontalAdvance(label));
        const int left = std::min(widest + 12, width() / 2);
        const int plot = std::max(width() - left - 2, 1);
        chart()->setPlotArea(QRectF(left, 0, plot, height()));
        // The count after the longest bar, with a little air, stays inside the plot.
        const int count = QFontMetrics(this->font()).horizontalAdvance(QString::number(m_largest)) + 10;
        const double share = plot > count ? double(plot - count) / double(plot) : 0.5;
        m_values->setRange(0, double(m_largest) / share);
        const QList<QRectF> rows = labelRows(int(m_labels.size()), QRectF(left, 0, plot, height()), metrics.height());
        for (qsizetype i = 0; i < m_items.size(); ++i) {
            const QString shown = metrics.elidedText(m_labels.at(i), Qt::ElideRight, int(rows.at(i).width()));
            QGraphicsSimpleTextItem *item = m_items.at(i);
            item->setFont(font);
            item->setText(shown);
            item->setToolTip(shown == m_labels.at(i) ? QString() : UI::plainToolTip(m_labels.at(i)));
            item->setPos(rows.at(i).right() - metrics.horizontalAdvance(shown), rows.at(i).top());
        }
    }

private:
    QStringList m_labels;
    qint64 m_largest;
    QValueAxis *m_values;
    QList<QGraphicsSimpleTextItem *> m_items;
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
    view->setStyleSheet(QStringLiteral("QChartView { background: transparent; }"));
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

class ChartFactory final : public ChartViews::Factory {
public:
    QWidget *donut(const QList<LabelValue> &items, const QList<QColor> &colours, QWidget *parent) override
    {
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
            slice->setColor(colours.at(i));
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
            dot->setStyleSheet(QStringLiteral("background: %1; border-radius: 4px;").arg(colours.at(i).name()));
            line->addWidget(dot);
            QLabel *label = UI::asCaption(new UI::ElidedLabel(shown.at(i).label, box));
            label->setToolTip(UI::plainToolTip(QStringLiteral("%1: %2").arg(shown.at(i).label).arg(shown.at(i).value)));
            line->addWidget(label, 1);
            line->addWidget(UI::captionLabel(QString::number(shown.at(i).value), box));
            legend->addLayout(line);
        }
        legend->addStretch(1);
        row->addLayout(legend, 1);
        return box;
    }

    QWidget *horizontalBars(const QList<LabelValue> &items, QWidget *parent) override
    {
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
        // The view draws the labels itself, level with their bars; the axis only places the bars, by
        // categories that stay apart where two labels are equal.
        auto *categories = new QBarCategoryAxis;
        for (qsizetype i = 0; i < labels.size(); ++i)
            categories->append(QString::number(i));
        categories->setGridLineVisible(false);
        categories->setLabelsVisible(false);
        chart->addAxis(categories, Qt::AlignLeft);
        series->attachAxis(categories);
        auto *values = new QValueAxis;
        values->setRange(0, double(largest) * 1.15);
        values->setVisible(false);
        chart->addAxis(values, Qt::AlignBottom);
        series->attachAxis(values);
        return chartView(chart, int(shown.size()) * 28 + 8, parent,
                         new LabelledBarsView(chart, labels, largest, values, parent));
    }

    QWidget *monthBars(const QList<LabelValue> &items, QWidget *parent) override
    {
        auto *set = new QBarSet(QStringLiteral("Anzahl"));
        set->setColor(brand());
        set->setBorderColor(brand());
        QStringList labels;
        qint64 largest = 1;
        for (const LabelValue &item : items) {
            set->append(double(item.value));
            labels.append(item.label);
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

    QWidget *revenueComparison(const ChartViews::RevenueYears &years, QWidget *parent) override
    {
        auto *last = new QBarSet(QString::number(years.thisYear - 1));
        last->setColor(UI::Color::withAlpha(UI::Color::fromHex(u"#c9a06a"), 0.55));
        last->setBorderColor(last->color());
        auto *current = new QBarSet(QString::number(years.thisYear));
        current->setColor(brand());
        current->setBorderColor(brand());
        double largest = 1;
        for (int i = 0; i < 12; ++i) {
            last->append(double(years.lastYearCents.at(i)) / 100.0);
            current->append(double(years.thisYearCents.at(i)) / 100.0);
            largest = std::max(
                {largest, double(years.lastYearCents.at(i)) / 100.0, double(years.thisYearCents.at(i)) / 100.0});
        }
        auto *series = new QBarSeries;
        series->append(last);
        series->append(current);
        auto *chart = new QChart;
        chart->addSeries(series);
        chart->legend()->setAlignment(Qt::AlignBottom);
        auto *axis = new QBarCategoryAxis;
        axis->append(years.months);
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
};

} // namespace

} // namespace Keldora::Statistics

extern "C" Q_DECL_EXPORT Keldora::Statistics::ChartViews::Factory *keldoraCharts()
{
    static Keldora::Statistics::ChartFactory factory;
    return &factory;
}
static_assert(std::is_same_v<decltype(&keldoraCharts), Keldora::Statistics::ChartViews::Entry>);
