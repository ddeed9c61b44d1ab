#include "SettingsWindow.h"

#include "ApplicationModel/NavigationContext.h"
#include "Settings/PaneViews.h"
#include "ApplicationModel/SettingsPanes.h"
#include "UI/AppSymbol.h"
#include "UI/ContentUnavailable.h"
#include "UI/PageParts.h"
#include "UI/SmallViews.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Account.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QScrollArea>
#include <QSettings>
#include <QStackedLayout>

namespace Keldora {

namespace {

const QString sizeKey = QStringLiteral("settings.windowSize");
constexpr int paneRole = Qt::UserRole + 1;

} // namespace

SettingsWindow::SettingsWindow(NavigationContext &model, QWidget *parent)
    : QWidget(parent, Qt::Window)
    , m_model(model)
    , m_stack(new QStackedLayout(this))
    , m_sidebar(new QListWidget(this))
    , m_title(new QLabel(this))
    , m_readOnly(UI::captionLabel(QStringLiteral("Diese Einstellungen können nur Inhaber und Admins ändern."), this))
    , m_scroll(new QScrollArea(this))
{
    setWindowTitle(QStringLiteral("Einstellungen"));
    setMinimumSize(760, 520);
    resize(QSettings().value(sizeKey, QSize(900, 640)).toSize().expandedTo(minimumSize()));

    m_stack->addWidget(
        new UI::ContentUnavailable({QStringLiteral("person.crop.circle.badge.questionmark"),
                                    QStringLiteral("Nicht angemeldet"),
                                    QStringLiteral("Melde dich im Hauptfenster an, um die Einstellungen zu öffnen."),
                                    {}},
                                   this));

    auto *split = new QWidget(this);
    auto *columns = new QHBoxLayout(split);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    m_sidebar->setFixedWidth(sidebarWidth);
    m_sidebar->setIconSize(QSize(16, 16));
    m_sidebar->setFrameShape(QFrame::NoFrame);
    m_sidebar->setStyleSheet(QStringLiteral("QListWidget::item { padding: 3px 8px; }"));
    columns->addWidget(m_sidebar);
    auto *detail = new QWidget(split);
    auto *detailLayout = new QVBoxLayout(detail);
    detailLayout->setContentsMargins(0, 12, 0, 0);
    QFont titleFont = m_title->font();
    titleFont.setPointSizeF(titleFont.pointSizeF() * 1.4);
    titleFont.setWeight(QFont::DemiBold);
    m_title->setFont(titleFont);
    m_title->setContentsMargins(24, 0, 24, 0);
    detailLayout->addWidget(m_title);
    m_readOnly->setContentsMargins(24, 4, 24, 0);
    m_readOnly->hide();
    detailLayout->addWidget(m_readOnly);
    m_scroll->setWidgetResizable(true);
    m_scroll->setFrameShape(QFrame::NoFrame);
    detailLayout->addWidget(m_scroll, 1);
    columns->addWidget(detail, 1);
    m_stack->addWidget(split);

    // The selection, not the current row: focus alone makes a row current without choosing it.
    connect(m_sidebar, &QListWidget::itemSelectionChanged, this, [this] {
        const QList<QListWidgetItem *> selected = m_sidebar->selectedItems();
        if (m_building || selected.isEmpty() || !selected.first()->data(paneRole).isValid())
            return;
        m_model.setSettingsPane(SettingsPane(selected.first()->data(paneRole).toInt()));
    });
    connect(&m_model, &NavigationContext::statusChanged, this, [this] {
        // Another session, perhaps another user's: her role is not known until it has loaded.
        m_role.clear();
        m_rights = settingsRights(QString(), QString());
        m_roleKnown = false;
        m_roleSettled = false;
        showStatus();
        startRoleLoad();
    });
    connect(&m_model, &NavigationContext::settingsPaneChanged, this, [this] {
        if (yieldToFirstPane())
            return;
        showSelection();
        showPane();
    });
    buildSidebar();
    showStatus();
}

QList<SettingsPane> SettingsWindow::listedPanes() const
{
    QList<SettingsPane> panes;
    for (int row = 0; row < m_sidebar->count(); ++row) {
        if (const QVariant pane = m_sidebar->item(row)->data(paneRole); pane.isValid())
            panes.append(SettingsPane(pane.toInt()));
    }
    return panes;
}

void SettingsWindow::showEvent(QShowEvent *event)
{
    QWidget::showEvent(event);
    if (m_started)
        return;
    m_started = true;
    startRoleLoad();
}

void SettingsWindow::hideEvent(QHideEvent *event)
{
    QSettings().setValue(sizeKey, size());
    QWidget::hideEvent(event);
}

void SettingsWindow::startRoleLoad()
{
    loadRole(++m_roleGeneration);
}

QCoro::Task<> SettingsWindow::loadRole(quint64 generation)
{
    const QPointer<SettingsWindow> self(this);
    QString role;
    QString platformRole;
    bool known = true;
    try {
        auto calling = m_model.api().accountMe(Operations::AccountMe::Input::Body{});
        const auto output = co_await std::move(calling);
        role = output.ok().body.json().result.user.role;
        platformRole = output.ok().body.json().result.user.platformRole;
    } catch (...) {
        role.clear(); // a failed load lists the panes open to every member; nothing is shown
        platformRole.clear();
        known = false;
    }
    if (!self || generation != m_roleGeneration)
        co_return;
    m_role = role;
    m_rights = settingsRights(role, platformRole);
    m_roleKnown = known;
    m_roleSettled = true;
    if (!yieldToFirstPane())
        showPane();
    buildSidebar();
    showAccess();
    Q_EMIT roleLoaded();
}

bool SettingsWindow::yieldToFirstPane()
{
    // The pane kept from an earlier start or asked for by an opener opens only where the user sees it
    // (it may be a manager's and the user a member); a pane that a screen chose is shown in any case.
    if (!m_roleKnown || !m_model.settingsPaneYields()
        || m_model.settingsPane() == paneToOpen(m_model.settingsPane(), m_rights))
        return false;
    m_model.setSettingsPane(paneToOpen(m_model.settingsPane(), m_rights));
    return true;
}

bool SettingsWindow::waitsForRole() const
{
    const std::optional<SettingsPane> pane = m_model.settingsPane();
    return !m_roleSettled && m_model.settingsPaneYields() && pane && !isAccountsOwn(*pane);
}

void SettingsWindow::showStatus()
{
    const bool signedIn = m_model.status() == NavigationContext::Status::signedIn;
    m_stack->setCurrentIndex(signedIn ? 1 : 0);
    if (signedIn) {
        showPane();
    } else {
        delete m_pane;
        m_shownPane.reset();
    }
}

void SettingsWindow::buildSidebar()
{
    m_building = true;
    m_sidebar->clear();
    for (const PaneGroup &group : visibleGroups(m_rights)) {
        auto *header = new QListWidgetItem(group.title, m_sidebar);
        header->setFlags(Qt::NoItemFlags);
        QFont font = header->font();
        font.setPointSizeF(m_sidebar->font().pointSizeF() * 0.85);
        font.setWeight(QFont::DemiBold);
        header->setFont(font);
        header->setForeground(palette().color(QPalette::PlaceholderText));
        for (const SettingsPane pane : group.panes) {
            auto *row = new QListWidgetItem(
                UI::AppSymbol::selectableIcon(symbol(pane), 13, {QPalette::WindowText, this}), title(pane), m_sidebar);
            row->setData(paneRole, int(pane));
        }
    }
    m_building = false;
    showSelection();
}

void SettingsWindow::showSelection()
{
    m_building = true;
    m_sidebar->setCurrentItem(nullptr);
    m_sidebar->clearSelection();
    if (const std::optional<SettingsPane> selected = m_model.settingsPane()) {
        for (int row = 0; row < m_sidebar->count(); ++row) {
            QListWidgetItem *item = m_sidebar->item(row);
            if (item->data(paneRole).isValid() && SettingsPane(item->data(paneRole).toInt()) == *selected)
                m_sidebar->setCurrentItem(item);
        }
    }
    m_building = false;
}

void SettingsWindow::showPane()
{
    if (m_model.status() != NavigationContext::Status::signedIn)
        return;
    // A pane that may give way is built only once the role tells whether she sees it.
    if (waitsForRole())
        return;
    const SettingsPane pane = m_model.settingsPane().value_or(SettingsPane::account);
    if (m_pane && m_shownPane == pane)
        return;
    m_shownPane = pane;
    m_title->setText(title(pane));
    setWindowTitle(QStringLiteral("Einstellungen – ") + title(pane));
    m_pane = Keldora::paneView(pane, m_model, nullptr);
    m_scroll->setWidget(m_pane); // deletes the pane shown before
    showAccess();
}

void SettingsWindow::showAccess()
{
    const bool readOnly = m_roleKnown && m_shownPane && isReservedToManagers(*m_shownPane) && !m_rights.managesStudio;
    m_readOnly->setVisible(m_pane && readOnly);
    if (m_pane)
        m_pane->setEnabled(!readOnly);
}

} // namespace Keldora
