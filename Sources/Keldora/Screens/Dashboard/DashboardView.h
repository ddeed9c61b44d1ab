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
template <class T>
class Loadable;
}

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
    QToolButton *m_switcherButton;
    QToolButton *m_editButton;
    UI::Menu *m_menu;
};

} // namespace Keldora
