#pragma once

#include "Screens/Admin/AdminCalls.h"
#include "UI/ValueParts.h"

#include <QPointer>
#include <QWidget>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableView;
class QToolButton;
class QVBoxLayout;

namespace Keldora {

class AdminTenantDetailView;
namespace UI {
class ScreenContext;
}
class TenantTableModel;

namespace UI {
class LoadableBase;
}

// The console's tab "Workspaces": the platform's key figures, the filter bar with the status
// picker, the count, the search field and "Workspace anlegen", and beside the sortable table the
// detail of the focused workspace. Loads the figures and the workspaces again after every change.
class AdminTenantsView : public QWidget {
    Q_OBJECT

public:
    // `focus` is the console's focused workspace: the table's selection and the detail's workspace.
    AdminTenantsView(UI::ScreenContext &model, std::optional<qint64> &focus, QWidget *parent = nullptr);

    TenantTableModel &tenants() const { return *m_tenants; }
    UI::LoadableBase *loader() const;
    // The parts of the loaded content; null before the first load.
    QTableView *table() const;
    QComboBox *statusPicker() const;
    QLineEdit *searchField() const;
    QLabel *countLabel() const;
    QPushButton *resetButton() const;
    QToolButton *createButton() const;
    QList<QWidget *> figureTiles() const;
    // The detail beside the table; null while the placeholder shows.
    AdminTenantDetailView *detail() const;

    // Asks for the new workspace's name, its owner's name and e-mail, then creates it.
    void create();

private:
    // Built once and handed each load: the figures are built anew only when they changed, the table
    // takes the workspaces, and the detail of the focused workspace its newer record.
    UI::PartsView<AdminCalls::Tenants> *content(QWidget *host);
    QWidget *filterBar(QWidget *parent);
    QTableView *buildTable(QWidget *parent);
    void readFilter();
    void showCount();
    void selectFocused();
    void takeSelection();
    void showDetail();

    UI::ScreenContext &m_model;
    std::optional<qint64> &m_focus;
    TenantTableModel *m_tenants;
    UI::LoadableBase *m_loader;
    bool m_resetting = false;
    QPointer<QWidget> m_figures;
    QPointer<QTableView> m_table;
    QPointer<QComboBox> m_status;
    QPointer<QLineEdit> m_search;
    QPointer<QLabel> m_count;
    QPointer<QPushButton> m_reset;
    QPointer<QToolButton> m_create;
    QPointer<QVBoxLayout> m_pane;
    QPointer<QWidget> m_paneContent;
    QPointer<AdminTenantDetailView> m_detail;
};

} // namespace Keldora
