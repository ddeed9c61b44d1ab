#pragma once

#include "UI/Menu.h"

#include "KeldoraAPI/Schemas/Dashboard.h"

#include <QWidget>

class QToolButton;

namespace Keldora {

class NavigationContext;
class DashboardModel;
class DashboardSwitcherModel;
namespace UI {
class DayTurn;
template <class T>
class Loadable;
} // namespace UI

// The section "Dashboard": its bar with the dashboard switcher and the button that starts and ends
// the layout's edit mode, over the dashboard loaded with "dashboard.get".
class DashboardView : public QWidget {
    Q_OBJECT

public:
    explicit DashboardView(NavigationContext &model, QWidget *parent = nullptr);
    ~DashboardView() override;

    DashboardModel &dashboard() const { return *m_dashboard; }
    DashboardSwitcherModel &switcher() const { return *m_switcher; }
    UI::Loadable<Components::Schemas::Dashboard> *loader() const { return m_loader; }
    // Loads the dashboard again as the day turns, so that its greeting and today's cards follow.
    UI::DayTurn &dayTurn() const { return *m_dayTurn; }
    QToolButton *switcherButton() const { return m_switcherButton; }
    QToolButton *editButton() const { return m_editButton; }
    // The switcher's menu as it is drawn now.
    UI::Menu *switcherMenu() const { return m_menu; }

private:
    void updateBar();
    void fillMenu();

    DashboardModel *m_dashboard;
    DashboardSwitcherModel *m_switcher;
    UI::Loadable<Components::Schemas::Dashboard> *m_loader;
    UI::DayTurn *m_dayTurn;
    QToolButton *m_switcherButton;
    QToolButton *m_editButton;
    UI::Menu *m_menu;
};

} // namespace Keldora
