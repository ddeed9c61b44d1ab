#include "AdminView.h"

#include "ApplicationModel/SessionContext.h"
#include "Screens/Admin/AdminBannersView.h"
#include "Screens/Admin/AdminDeletionRequestsView.h"
#include "Screens/Admin/AdminLogsView.h"
#include "Screens/Admin/AdminTenantsView.h"
#include "UI/SegmentedPicker.h"
#include "UI/ScreenTitle.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

namespace Keldora {

const QStringList &AdminView::tabs()
{
    static const QStringList labels{QStringLiteral("Workspaces"), QStringLiteral("Löschanträge"),
                                    QStringLiteral("Hinweise"), QStringLiteral("Protokolle")};
    return labels;
}

AdminView::AdminView(SessionContext &model, QWidget *parent)
    : QWidget(parent)
    , m_model(model)
    , m_tab(tabs().constFirst())
    , m_picker(new UI::SegmentedPicker(tabs(), QStringLiteral("Bereich"), QStringLiteral("Bereich wählen"), this))
{
    setWindowTitle(QStringLiteral("Administration"));
    auto *bar = new QWidget(this);
    auto *row = new QHBoxLayout(bar);
    row->setContentsMargins(12, 8, 12, 8);
    auto *title = UI::screenTitle(QStringLiteral("Administration"), bar);
    row->addWidget(title, 1);
    row->addWidget(m_picker);
    // As wide as the title, so that the picker stands in the middle.
    auto *balance = new QWidget(bar);
    row->addWidget(balance, 1);
    connect(m_picker, &UI::SegmentedPicker::chosen, this, [this](int index) { setTab(tabs().at(index)); });

    m_column = new QVBoxLayout(this);
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(0);
    m_column->addWidget(bar);
    showTab();
}

void AdminView::setTab(const QString &tab)
{
    if (tab == m_tab)
        return;
    m_tab = tab;
    m_picker->setCurrent(int(tabs().indexOf(tab)));
    showTab();
}

void AdminView::openTenant(qint64 tenantId)
{
    m_focusTenant = tenantId;
    setTab(tabs().constFirst());
}

void AdminView::showTab()
{
    // The old tab may be the sender of what changed the tab (a deletion request's "Workspace öffnen").
    if (m_view) {
        m_view->hide();
        m_view->deleteLater();
    }
    if (m_tab == u"Löschanträge")
        m_view = new AdminDeletionRequestsView(
            m_model, [this](qint64 id) { openTenant(id); }, this);
    else if (m_tab == u"Hinweise")
        m_view = new AdminBannersView(m_model, this);
    else if (m_tab == u"Protokolle")
        m_view = new AdminLogsView(m_model, this);
    else
        m_view = new AdminTenantsView(m_model, m_focusTenant, this);
    m_column->addWidget(m_view, 1);
    m_view->show();
}

UI::SegmentedPicker *AdminView::tabPicker() const
{
    return m_picker;
}

QWidget *AdminView::tabView() const
{
    return m_view;
}

} // namespace Keldora
