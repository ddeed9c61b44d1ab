#pragma once

#include "Screens/Statistics/StatsModel.h"

class QWidget;

// The charts of the statistics screen. Each takes values computed by the model and sorts nothing;
// an empty list (but for the funnel) shows "Keine Daten im Zeitraum." instead of a chart.
namespace Keldora::Statistics::Charts {

// A ring of the first six items in the palette's colours, with a legend.
QWidget *donut(const QList<LabelValue> &items, QWidget *parent);
// Horizontal bars of the first eight items, each with its count; n × 28 + 8 points high.
QWidget *horizontalBars(const QList<LabelValue> &items, QWidget *parent);
// A bar per month key, labelled "Mär 25"; 160 points high.
QWidget *monthBars(const QList<LabelValue> &items, QWidget *parent);
// Steps with their share of the first step ("12 · 100 %") and proportional bars; painted.
QWidget *funnel(const QList<LabelValue> &steps, QWidget *parent);
// The revenue of each month of last year beside this year's, 220 points high.
QWidget *revenueComparison(const StatsModel &model, QWidget *parent);

// The funnel's percentage of a step: value ÷ max(first, 1) × 100, rounded half away from zero.
qint64 funnelPercent(qint64 value, qint64 first);

} // namespace Keldora::Statistics::Charts
