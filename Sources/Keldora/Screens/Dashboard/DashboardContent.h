#pragma once

#include <QPointer>
#include <QScrollArea>

#include <optional>

class QVBoxLayout;

namespace Keldora {

class DashboardModel;

namespace Statistics {
class StatisticsScreenModel;
}

// The dashboard of one loaded record: the greeting and the date, the setup checklist and the
// conflicts when they apply, then the statistics of a statistics dashboard or the widget grid in the
// model's layout (edit tiles in edit mode). A statistics dashboard loaded again keeps its content:
// its figures follow the screen's model, and what the user has open, typed or focused in them stays.
class DashboardContent : public QScrollArea {
    Q_OBJECT

public:
    explicit DashboardContent(DashboardModel &model, QWidget *parent = nullptr);

    QWidget *grid() const { return m_grid; }
    // Whether it shows the statistics of `model`'s screen for its active dashboard, so that a newer
    // record of the same dashboard needs only its head built anew.
    bool showsStatisticsOf(const DashboardModel &model) const;
    // The greeting, the date, the setup checklist and the conflicts built anew from the model's record.
    void showHeadAgain();

private:
    QWidget *head(QWidget *page);
    void rebuildGrid();
    QWidget *card(int widget, QWidget *parent) const;

    DashboardModel &m_model;
    QVBoxLayout *m_stack;
    QWidget *m_head = nullptr;
    QPointer<QWidget> m_grid;
    QPointer<Statistics::StatisticsScreenModel> m_statistics;
    // The dashboard whose statistics it shows.
    std::optional<qint64> m_dashboard;
};

} // namespace Keldora
