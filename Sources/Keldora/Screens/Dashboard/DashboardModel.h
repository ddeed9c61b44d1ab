#pragma once

#include "Screens/Dashboard/DashboardLayout.h"

#include "KeldoraAPI/Schemas/Dashboard.h"

#include <QCoroTask>
#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>

namespace Keldora {

class NavigationContext;
namespace Statistics {
struct StatisticsDataset;
class StatisticsScreenModel;
} // namespace Statistics

// The state of the dashboard screen across its loads: the record last loaded, the widget layout being
// shown and edited, the edit mode, the choices on its cards and the statistics screen (which every
// reload keeps and a new visit of the dashboard starts afresh), and the user's actions on the cards. The layout follows each new
// record while nothing is being edited, and always when the active dashboard changed, so an edit is
// only ever saved onto the dashboard it was made for.
class DashboardModel : public QObject {
    Q_OBJECT

public:
    using Record = Components::Schemas::Dashboard;

    explicit DashboardModel(NavigationContext &model, QObject *parent = nullptr);
    ~DashboardModel() override;

    NavigationContext &app() const { return m_model; }
    void setRecord(Record record);
    const std::optional<Record> &record() const { return m_record; }
    // The active dashboard of the record, none without a dashboard state.
    std::optional<qint64> activeId() const;
    bool showsStatistics() const;
    // The statistics dataset of a statistics dashboard, none when the record carries none that reads.
    const Statistics::StatisticsDataset *statistics() const { return m_statistics.get(); }
    // The choices of the statistics screen over that dataset; none without it.
    Statistics::StatisticsScreenModel *statisticsScreen() const { return m_statisticsScreen; }
    // The period of the inquiry overview in days, 30 at first.
    int overviewPeriod() const { return m_overviewPeriod; }
    void setOverviewPeriod(int days) { m_overviewPeriod = days; }
    bool showsOnboarding() const;

    const DashboardLayout &layout() const { return m_layout; }
    bool isEditing() const { return m_editing; }
    void startEditing();
    void move(const QString &id, int step);
    bool drop(const QString &dragged, const QString &target);
    void toggle(DashboardLayout::Set set, const QString &id);
    // Stores the layout on the active dashboard; ends edit mode once the server took it. A failure is
    // shown ("Nicht möglich" with its reason) and edit mode stays with the edited layout.
    void saveLayout();

    // The cards' writes, each through the action runner.
    void tickStep(const QString &stepId, bool done);
    void dismissOnboarding();
    void completeTask(qint64 id);
    void acknowledgeConflict(qint64 first, qint64 second);

Q_SIGNALS:
    void recordChanged();
    void layoutChanged();
    void editingChanged();

private:
    void adoptLayout();

    NavigationContext &m_model;
    std::optional<Record> m_record;
    std::shared_ptr<const Statistics::StatisticsDataset> m_statistics;
    Statistics::StatisticsScreenModel *m_statisticsScreen = nullptr;
    int m_overviewPeriod = 30;
    DashboardLayout m_layout = DashboardLayout::normalised(std::nullopt);
    std::optional<qint64> m_layoutOwner; // the dashboard whose layout `m_layout` is
    bool m_editing = false;
};

} // namespace Keldora
