#pragma once

// The platform's console signed in as its super admin, for the console's tests on the screen and in the
// window.
#include "../ApplicationModel/SignedInModel.h"
#include "ScreenTestSupport.h"
#include "Support/MotionScope.h"

#include "Screens/Admin/AdminTenantDetailView.h"
#include "Screens/Admin/AdminTenantsView.h"
#include "Screens/Admin/AdminView.h"
#include "Screens/Admin/TenantList.h"
#include "Screens/Admin/TenantTableModel.h"
#include "UI/Loadable.h"

#include <QString>
#include <QTableView>
#include <QTest>

#include <algorithm>

namespace KeldoraTest::AdminConsole {

inline const QString platformAdmin = QStringLiteral("plattform@keldora.local");

inline bool shown(Keldora::UI::LoadableBase *loader)
{
    return QTest::qWaitFor([&] { return loader && loader->showing() == Keldora::UI::LoadableBase::Showing::content; },
                           10'000);
}

inline Keldora::AdminTenantsView *tenantsOf(Keldora::AdminView &console)
{
    return qobject_cast<Keldora::AdminTenantsView *>(console.tabView());
}

// Selects the row of the workspace named `name` and waits for its detail.
inline Keldora::AdminTenantDetailView *openWorkspace(Keldora::AdminTenantsView &list, const QString &name)
{
    const QList<Keldora::TenantList::AdminTenant> &rows = list.tenants().rows();
    const auto found = std::find_if(rows.begin(), rows.end(), [&](const auto &t) { return t.companyName == name; });
    if (found == rows.end())
        return nullptr;
    list.table()->selectRow(list.tenants().rowOf(found->id));
    Keldora::AdminTenantDetailView *detail = list.detail();
    return detail && shown(detail->loader()) ? detail : nullptr;
}

// The console of the platform's super admin, on a server of its own, at 1280 × 800 on `tab`.
struct Console {
    explicit Console(const QString &tab = Keldora::AdminView::tabs().constFirst())
        : view(*model)
    {
        view.resize(1280, 800);
        view.show();
        view.setTab(tab);
    }

    MotionScope still{false};
    SignedInModel model{platformAdmin};
    AlertRecorder alerts;
    Keldora::AdminView view;
};

} // namespace KeldoraTest::AdminConsole
