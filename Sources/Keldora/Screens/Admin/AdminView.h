#pragma once

#include <QPointer>
#include <QWidget>

#include <optional>

class QVBoxLayout;

namespace Keldora {

class SessionContext;
namespace UI {
class SegmentedPicker;
}

// The platform's console, the section "Plattform" of the super admin: "Administration" with the
// picker of its four tabs (workspaces, deletion requests, banners, logs). A tab is built afresh
// each time it is chosen; only the chosen tab and the focused workspace outlive a change of tab.
class AdminView : public QWidget {
    Q_OBJECT

public:
    // The tabs' labels, in the picker's order; the label is the tab's value.
    static const QStringList &tabs();

    explicit AdminView(SessionContext &model, QWidget *parent = nullptr);

    const QString &tab() const { return m_tab; }
    void setTab(const QString &tab);
    std::optional<qint64> focusTenant() const { return m_focusTenant; }
    // Focuses a workspace and shows it in the workspace list.
    void openTenant(qint64 tenantId);
    UI::SegmentedPicker *tabPicker() const;
    // The view of the chosen tab.
    QWidget *tabView() const;

private:
    void showTab();

    SessionContext &m_model;
    QString m_tab;
    std::optional<qint64> m_focusTenant;
    UI::SegmentedPicker *m_picker;
    QVBoxLayout *m_column;
    QPointer<QWidget> m_view;
};

} // namespace Keldora
