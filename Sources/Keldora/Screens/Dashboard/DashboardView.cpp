/*
 * Builds the dashboard screen: a bar with switcher and edit button above a loader that shows the
 * cards. Two loads run independently, the loader's for the dashboard and the switcher's for the
 * list of names. Signals from both models end in updateBar(), which redraws the bar from their
 * present state and refills the menu. Clicks go to the models, and the bar changes when their
 * signals come back, not in the click handlers.
 */
#include "DashboardView.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Dashboard/DashboardContent.h"
#include "Screens/Dashboard/DashboardModel.h"
#include "Screens/Dashboard/DashboardSwitcherModel.h"
#include "UI/AppSymbol.h"
#include "UI/DayTurn.h"
#include "UI/Loadable.h"
#include "UI/Menu.h"
#include "UI/ScreenTitle.h"
#include "UI/SmallViews.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Dashboard.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace Keldora {

namespace {

// Nothing is caught here, unlike in the switcher's load(): an exception passes through the task to
// whoever awaits it.
QCoro::Task<Components::Schemas::Dashboard> loadDashboard(Client &api)
{
    auto loading = api.dashboardGet(Operations::DashboardGet::Input{});
    const auto output = co_await std::move(loading);
    co_return output.ok().body.json().result;
}

} // namespace

// The view is the Qt parent of both models, the loader and the controls, which ties their lifetime
// to it. The models come before the loader, whose content factory uses m_dashboard.
DashboardView::DashboardView(NavigationContext &model, QWidget *parent)
    : QWidget(parent)
    , m_dashboard(new DashboardModel(model, this))
    , m_switcher(new DashboardSwitcherModel(model, this))
    , m_loader(nullptr)
    , m_dayTurn(new UI::DayTurn(this))
    , m_switcherButton(new QToolButton(this))
    , m_editButton(new QToolButton(this))
    , m_menu(new UI::Menu(this))
{
    setWindowTitle(QStringLiteral("Dashboard"));
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    QLabel *title = UI::screenTitle(QStringLiteral("Dashboard"), bar);
    title->setObjectName(QStringLiteral("title")); // the screen's title, found by its name
    row->addWidget(title);
    row->addStretch(1);
    m_switcherButton->setToolTip(QStringLiteral("Übersicht wechseln oder verwalten"));
    m_switcherButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // A click opens the menu directly, without a separate default action on the button.
    m_switcherButton->setPopupMode(QToolButton::InstantPopup);
    m_switcherButton->setMenu(m_menu);
    m_switcherButton->setIcon(
        UI::AppSymbol::icon(QStringLiteral("rectangle.3.group"), 13, {QPalette::ButtonText, this}));
    row->addWidget(m_switcherButton);
    m_editButton->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    // The button keeps the width of its wider face, so that the switcher beside it stays where it is.
    m_editButton->setIcon(UI::AppSymbol::icon(QStringLiteral("square.grid.2x2"), 13, {QPalette::ButtonText, this}));
    int widest = 0;
    for (const QString &face : {QStringLiteral("Übersicht anpassen"), QStringLiteral("Fertig")}) {
        m_editButton->setText(face);
        widest = std::max(widest, m_editButton->sizeHint().width());
    }
    // Measuring leaves "Fertig" as the text; updateBar() at the end of the constructor puts on the
    // face that fits the state.
    m_editButton->setMinimumWidth(widest);
    row->addWidget(m_editButton);
    connect(m_menu, &QMenu::aboutToShow, this, &DashboardView::fillMenu);
    connect(m_editButton, &QToolButton::clicked, this, [this] {
        // The label is not switched here. Saving leaves edit mode only on success, and
        // editingChanged() then brings updateBar().
        if (m_dashboard->isEditing())
            m_dashboard->saveLayout();
        else
            m_dashboard->startEditing();
    });
    connect(m_switcher, &DashboardSwitcherModel::stateChanged, this, &DashboardView::updateBar);
    connect(m_dashboard, &DashboardModel::recordChanged, this, &DashboardView::updateBar);
    connect(m_dashboard, &DashboardModel::editingChanged, this, &DashboardView::updateBar);

    // The content receives the long-lived model, which belongs to this view. An edited layout and
    // the choices on the cards therefore survive when the loader builds its content anew.
    m_loader = new UI::Loadable<Components::Schemas::Dashboard>(
        model, &loadDashboard, [this](QWidget *host) { return new DashboardContent(*m_dashboard, host); },
        QStringLiteral("Dashboard"), this);
    // Its cards sum up the whole studio.
    m_loader->loadAgainOnChangeOf(KeldoraKit::ChangeSet::everything());
    connect(m_dayTurn, &UI::DayTurn::dayTurned, m_loader, &UI::LoadableBase::loadAgain);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(bar);
    layout->addWidget(m_loader, 1);
    updateBar();
    fillMenu();
    // Started without being awaited: the button reads "Übersicht" until stateChanged() arrives
    // with the real name.
    m_switcher->load();
}

DashboardView::~DashboardView() = default;

void DashboardView::updateBar()
{
    // The name comes from the switcher's list, but the edit button below depends on the loaded
    // record. Either may arrive first, so this method has to cope with one of them missing.
    m_switcherButton->setText(UI::literalTitle(m_switcher->label()));
    // Tests whether an id is present, not its value. The button stays hidden until a record with
    // an active dashboard is there, and for statistics dashboards, whatever the switcher lists.
    const bool offered = m_dashboard->activeId() && !m_dashboard->showsStatistics();
    m_editButton->setVisible(offered);
    const UI::SymbolInk ink(QPalette::ButtonText, this);
    if (m_dashboard->isEditing()) {
        m_editButton->setText(QStringLiteral("Fertig"));
        m_editButton->setIcon(UI::AppSymbol::icon(QStringLiteral("checkmark"), 13, ink));
        m_editButton->setToolTip(QStringLiteral("Anordnung speichern"));
        // Without auto-raise the button keeps its frame, so it stands out as long as editing
        // lasts; otherwise the frame shows on hover.
        m_editButton->setAutoRaise(false);
    } else {
        m_editButton->setText(QStringLiteral("Übersicht anpassen"));
        m_editButton->setIcon(UI::AppSymbol::icon(QStringLiteral("square.grid.2x2"), 13, ink));
        m_editButton->setToolTip(QStringLiteral("Widgets anordnen, ausblenden und in der Breite ändern"));
        m_editButton->setAutoRaise(true);
    }
    fillMenu();
}

// Rebuilds the menu from the switcher's state, both just before it opens and with each
// updateBar(). Without a state, before the first load or after a failed one, creating a dashboard
// is what remains.
void DashboardView::fillMenu()
{
    m_menu->clear();
    const auto &state = m_switcher->state();
    if (state) {
        for (const auto &dashboard : state->dashboards) {
            // The id is captured by value because `dashboard` refers into the switcher's state,
            // which the next load replaces.
            QAction *entry = m_menu->entry(UI::literalTitle(dashboard.name), m_switcher,
                                           [this, id = dashboard.id] { m_switcher->switchTo(id); });
            if (dashboard.id == state->activeId)
                entry->setIcon(UI::AppSymbol::icon(QStringLiteral("checkmark"), 12, {QPalette::Text, this}));
        }
    }
    m_menu->addSeparator();
    m_menu->entry(QStringLiteral("Neue Übersicht …"), m_switcher, [this] { m_switcher->create(); });
    // Renaming and deleting act on the active dashboard, so they are missing when no entry of the
    // list carries the active id.
    if (const auto active = m_switcher->active()) {
        m_menu->entry(QStringLiteral("Umbenennen …"), m_switcher, [this] { m_switcher->renameActive(); });
        if (!active->isDefault)
            m_menu->entry(QStringLiteral("Löschen …"), m_switcher, [this] { m_switcher->deleteActive(); });
    }
}

} // namespace Keldora
