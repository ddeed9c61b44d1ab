#pragma once

#include "Shell/ShortcutsSheet.h"

#include <QList>
#include <QPointer>
#include <QWidget>

class QDialog;

namespace Keldora {

class AppModel;
class DetailColumn;
class SheetBinding;
class SidebarView;
class SpotlightLayer;
class TopBar;

// The signed-in window: the sidebar beside the detail column, the bar above it, the platform banners
// over each section's screen, the sync status pill and the support button over the column, the
// command palette over all of it, the sheets the model asks for (the AI assistant, the keyboard
// shortcuts, the quick search, the create sheet of a kind of record) and the one settings window the
// sidebar and the menu ask for. Closing a sheet hands its flag back to the model. While it lives it keeps the
// product-news status fresh: every 30 minutes, and whenever the program becomes active (at most once
// a minute).
class MainView : public QWidget {
    Q_OBJECT

public:
    explicit MainView(AppModel &model, QWidget *parent = nullptr);

    // The rows of the keyboard-shortcuts sheet.
    static QList<ShortcutsSheet::Row> shortcutRows();

    SidebarView *sidebar() const { return m_sidebar; }
    DetailColumn *detail() const { return m_detail; }
    TopBar *topBar() const { return m_topBar; }
    QDialog *assistantSheet() const;
    QDialog *shortcutsSheet() const;
    QDialog *createSheet() const;
    QDialog *quickSearchSheet() const;
    SpotlightLayer *spotlight() const { return m_spotlight; }
    // The settings window while it is open.
    QWidget *settingsWindow() const { return m_settings; }

private:
    void showSettings();

    AppModel &m_model;
    SidebarView *m_sidebar;
    DetailColumn *m_detail;
    TopBar *m_topBar;
    SheetBinding *m_assistant;
    SheetBinding *m_shortcuts;
    SheetBinding *m_create;
    SheetBinding *m_quickSearch;
    SpotlightLayer *m_spotlight;
    QPointer<QWidget> m_settings;
};

} // namespace Keldora
