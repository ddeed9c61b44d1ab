#pragma once

#include "Screens/Statistics/StatsChoices.h"

#include <QDateTime>
#include <QList>
#include <QSet>
#include <QString>

#include <array>
#include <functional>
#include <optional>

namespace KeldoraKit {
struct Meta;
}

namespace Keldora::Statistics {

struct StatisticsDataset;

// One entry of a breakdown, chart series or funnel; its label is its identity.
struct LabelValue {
    QString label;
    qint64 value = 0;
    friend bool operator==(const LabelValue &, const LabelValue &) = default;
};

// The instants that bound a period: a date d lies inside when start ≤ d < end.
struct StatsRange {
    QDateTime start;
    QDateTime end;
};
// The range of a period at `now`; the custom one runs from the local midnight of `from` to 86,400 s
// after the local midnight of `to`.
StatsRange periodRange(Period period, const QDateTime &now, const QDate &from, const QDate &to);

// The project filters: empty sets restrict nothing; the price bounds are euros as typed.
struct StatsFilters {
    QSet<QString> cats;
    QSet<QString> stats;
    QSet<QString> srcs;
    QSet<QString> pkgs;
    QString priceMin;
    QString priceMax;

    bool isEmpty() const;
    // The German message for a price bound that is typed but reads as no amount; none when both read.
    std::optional<QString> priceMessage() const;
};

// A price bound in cents from euros as typed, read like every amount the user types ("1.500" is
// 150000, "19,99" is 1999); none for an empty text and for one that is no amount.
std::optional<qint64> priceBound(const QString &typed);

// The labels of a stage key and of a lost reason: the workspace's own when the metadata has them,
// else the standard stage's, else the key (trimmed reason; "Ohne Angabe" for none).
QString statusLabel(const QString &key, const KeldoraKit::Meta *meta);
QString lostLabel(const std::optional<QString> &reason, const KeldoraKit::Meta *meta);

// The axis label of a month key: "2025-03" is "Mär 25"; any other text stays as it is.
QString monthLabel(const QString &key);
// The percentage of part in whole, rounded half away from zero; 0 for a whole below 1.
qint64 quote(qint64 part, qint64 whole);

// What the model is computed from besides the dataset.
struct StatsInputs {
    StatsRange range;
    StatsFilters filters;
    Dimension dimension = Dimension::category;
    const KeldoraKit::Meta *meta = nullptr;
    QDateTime now;
};

// Every figure of the statistics screen for a period, filters and a dimension.
struct StatsModel {
    struct Row {
        QString label;
        qint64 anfragen = 0;
        qint64 buchungen = 0;
        qint64 umsatzCents = 0;
        friend bool operator==(const Row &, const Row &) = default;
    };
    struct Kpi {
        QString label;
        QString value;
        QString symbol;
    };

    qint64 anfragen = 0;
    qint64 buchungen = 0;
    qint64 umsatzCents = 0;
    qint64 avgPerCustomer = 0;
    QList<Row> breakdown;
    QList<LabelValue> sources;
    QList<LabelValue> lostReasons;
    QList<LabelValue> tasksByStatus;
    std::array<qint64, 12> revThis{};
    std::array<qint64, 12> revLast{};
    int thisYear = 0;
    qint64 paidCents = 0;
    qint64 openCents = 0;
    qint64 appts = 0;
    qint64 tasksIn = 0;
    qint64 tasksDone = 0;
    qint64 mailsOut = 0;
    qint64 mailsIn = 0;
    qint64 words = 0;
    QList<LabelValue> apptByMonth;
    QList<LabelValue> msgOutByMonth;

    static StatsModel compute(const StatisticsDataset &dataset, const StatsInputs &inputs);
    // The eight key-figure tiles in their order.
    QList<Kpi> kpis() const;
};

} // namespace Keldora::Statistics
