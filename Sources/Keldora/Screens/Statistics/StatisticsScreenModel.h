#pragma once

#include "Screens/Statistics/StatisticsDataset.h"
#include "Screens/Statistics/StatsModel.h"

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QSet>

namespace Keldora {

namespace UI {
class ScreenContext;
}

namespace Statistics {

// A filter's choice: the key the filter stores, the label the menu shows.
struct FilterOption {
    QString key;
    QString label;
};

// The statistics screen's choices (period, custom days, dimension, shown sections, filters, filter
// bar) over a dataset; each change is announced and the figures are computed afresh from them. The
// choices outlast a new dataset, so that a reload keeps what the user chose.
class StatisticsScreenModel : public QObject {
    Q_OBJECT

public:
    // `meta` gives the workspace's stage and lost-reason labels; without it the standard ones.
    StatisticsScreenModel(const StatisticsDataset &dataset, std::function<const KeldoraKit::Meta *()> meta,
                          QObject *parent = nullptr);

    const StatisticsDataset &dataset() const { return *m_dataset; }
    // Computes from `dataset` from now on, with the same choices; the caller keeps it alive.
    void setDataset(const StatisticsDataset &dataset);
    Period period() const { return m_period; }
    QDate customFrom() const { return m_customFrom; }
    QDate customTo() const { return m_customTo; }
    Dimension dimension() const { return m_dimension; }
    const QSet<Section> &sections() const { return m_sections; }
    const StatsFilters &filters() const { return m_filters; }
    bool showsFilters() const { return m_showFilters; }

    void setPeriod(Period period);
    void setCustomFrom(QDate day);
    void setCustomTo(QDate day);
    void setDimension(Dimension dimension);
    void setSection(Section section, bool shown);
    void setFilter(QSet<QString> StatsFilters::*filter, const QString &key, bool selected);
    void setPriceMin(QString text);
    void setPriceMax(QString text);
    void resetFilters();
    void setShowsFilters(bool shown);

    StatsRange range(const QDateTime &now) const;
    // The figures of the current choices at `now`.
    StatsModel compute(const QDateTime &now = QDateTime::currentDateTime()) const;
    // The options of the four filters, from every project of the dataset, sorted by key.
    QList<FilterOption> categoryOptions() const;
    QList<FilterOption> statusOptions() const;
    QList<FilterOption> sourceOptions() const;
    QList<FilterOption> packageOptions() const;
    // The period as the report prints it.
    QString printedPeriod() const;

    // The CSV file's bytes and the PDF report of the current choices.
    QByteArray csv() const;
    QByteArray pdf() const;

Q_SIGNALS:
    void changed();

private:
    void announce() { Q_EMIT changed(); }

    const StatisticsDataset *m_dataset;
    std::function<const KeldoraKit::Meta *()> m_meta;
    Period m_period = Period::m12;
    QDate m_customFrom;
    QDate m_customTo;
    Dimension m_dimension = Dimension::category;
    QSet<Section> m_sections;
    StatsFilters m_filters;
    bool m_showFilters = false;
};

} // namespace Statistics
} // namespace Keldora
