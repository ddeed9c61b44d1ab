#pragma once

#include "Screens/Admin/TenantDetailTexts.h"
#include "UI/Card.h"
#include "UI/ValueParts.h"

#include <QCoroTask>
#include <QPointer>
#include <QWidget>

class QComboBox;
class QPushButton;
class QScrollArea;

namespace Keldora {

namespace UI {
class ScreenContext;
}

namespace UI {
class LoadableBase;
}

// One workspace of the platform beside the console's table: its master data with the account
// status, rename and the support session, its users with a reset mail each, its last sign-ins, its
// log, and the deletion behind two confirmations. Built over the record the list loaded; loads the
// rest, and again after every change, into content built once whose sections are built anew only
// when what they show changed.
class AdminTenantDetailView : public QWidget {
    Q_OBJECT

public:
    AdminTenantDetailView(UI::ScreenContext &model, Components::Schemas::AdminTenant tenant, QWidget *parent = nullptr);

    const Components::Schemas::AdminTenant &tenant() const { return m_tenant; }
    // A newer record of the same workspace, from the list, shown in place.
    void showTenant(const Components::Schemas::AdminTenant &tenant);
    UI::LoadableBase *loader() const;
    // Parts of the loaded content; null before the first load.
    QComboBox *statusPicker() const;
    // The "Reset-Mail" button of each user, in the users' order.
    QList<QPushButton *> resetButtons() const;

    void changeStatus(const QString &status);
    void rename();
    void sendPasswordReset(qint64 userId, QPushButton *button);
    void remove();
    // Opens the workspace's support session in the browser.
    QCoro::Task<> openSupportSession();

private:
    UI::PartsView<TenantDetailData, QScrollArea> *content(QWidget *host);
    // Built once and handed each record of the workspace: its name and facts are set in place.
    UI::PartsView<Components::Schemas::AdminTenant, UI::Card> *masterData(QWidget *parent);
    QWidget *users(const QList<Components::Schemas::AdminUser> &all, QWidget *parent);
    QWidget *deletion(QWidget *parent);

    UI::ScreenContext &m_model;
    Components::Schemas::AdminTenant m_tenant;
    UI::LoadableBase *m_loader;
    QPointer<UI::PartsView<Components::Schemas::AdminTenant, UI::Card>> m_master;
    QPointer<QComboBox> m_status;
    QPointer<QWidget> m_users;
};

} // namespace Keldora
