#pragma once

#include "ApplicationModel/Navigation.h"
#include "ApplicationModel/SettingsRights.h"

#include <QCoroTask>
#include <QWidget>
#include <QPointer>

class QLabel;
class QListWidget;
class QScrollArea;
class QStackedLayout;

namespace Keldora {

class NavigationContext;

// The settings window, the program's second top-level window: a sidebar of panes grouped under
// "Konto", "Workspace" and "Team" (the panes the account's rights reach, as it loads them itself:
// the studio's only for a studio's account, the reserved ones only for its owners and admins), the chosen pane beside it, and "Nicht angemeldet" while nobody is signed in. Its
// selection is the model's settings pane; it keeps its size across starts. A reserved pane shown to
// someone who may not change it is read-only, with a line that says so.
class SettingsWindow : public QWidget {
    Q_OBJECT

public:
    explicit SettingsWindow(NavigationContext &model, QWidget *parent = nullptr);

    const QString &role() const { return m_role; }
    QListWidget *sidebar() const { return m_sidebar; }
    // The pane shown, or none while signed out.
    QWidget *paneView() const { return m_pane; }
    QLabel *paneTitle() const { return m_title; }
    // The line that says the pane shown is read-only for this role.
    QLabel *readOnlyNote() const { return m_readOnly; }
    // The panes the sidebar lists, in its order.
    QList<SettingsPane> listedPanes() const;

    static constexpr int sidebarWidth = 230;

Q_SIGNALS:
    void roleLoaded();

protected:
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    QCoro::Task<> loadRole(quint64 generation);
    void startRoleLoad();
    void showStatus();
    void buildSidebar();
    void showSelection();
    void showPane();
    void showAccess();
    // Turns a pane that gives way and that the user may not see to her first; whether it did.
    bool yieldToFirstPane();
    // Whether the pane waits for the role's load to tell whether she sees it.
    bool waitsForRole() const;

    NavigationContext &m_model;
    QString m_role;
    SettingsRights m_rights = settingsRights(QString(), QString());
    bool m_roleKnown = false;
    // The role's load of this session has ended, succeeded or not.
    bool m_roleSettled = false;
    quint64 m_roleGeneration = 0;
    bool m_started = false;
    bool m_building = false;
    QStackedLayout *m_stack;
    QListWidget *m_sidebar;
    QLabel *m_title;
    QLabel *m_readOnly;
    QScrollArea *m_scroll;
    QPointer<QWidget> m_pane;
    std::optional<SettingsPane> m_shownPane;
};

} // namespace Keldora
