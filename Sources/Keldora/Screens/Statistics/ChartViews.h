#pragma once

#include "Screens/Statistics/StatsModel.h"

#include <QColor>
#include <QList>
#include <QStringList>

class QWidget;

// What the statistics ask of Qt Charts. The charts it draws live in a library of their own
// (keldora-charts), which the program opens the first time it shows one (ChartsModule): starting the
// program loads neither Qt Charts nor what it brings. Only these plain values cross between the two;
// the library draws with the small views of the program's UI library, which the program has loaded.
namespace Keldora::Statistics::ChartViews {

// This year's revenue beside last year's, in cents, and the months' names: twelve of each.
struct RevenueYears {
    int thisYear = 0;
    QList<qint64> lastYearCents;
    QList<qint64> thisYearCents;
    QStringList months;
};

class Factory {
public:
    virtual ~Factory() = default;
    // Each takes a list that is not empty. A ring of the first six items in their `colours`, with a
    // legend.
    virtual QWidget *donut(const QList<LabelValue> &items, const QList<QColor> &colours, QWidget *parent) = 0;
    // Horizontal bars of the first eight items, each with its count; n × 28 + 8 points high.
    virtual QWidget *horizontalBars(const QList<LabelValue> &items, QWidget *parent) = 0;
    // A bar per month, labelled as given; 160 points high.
    virtual QWidget *monthBars(const QList<LabelValue> &months, QWidget *parent) = 0;
    // The revenue of each month of last year beside this year's, 220 points high.
    virtual QWidget *revenueComparison(const RevenueYears &years, QWidget *parent) = 0;
};

// The library's one exported function, extern "C": the factory, which lives as long as the process.
inline constexpr char entryPoint[] = "keldoraCharts";
using Entry = Factory *(*)();

} // namespace Keldora::Statistics::ChartViews
