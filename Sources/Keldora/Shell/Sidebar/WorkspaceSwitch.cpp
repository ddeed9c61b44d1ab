#include "WorkspaceSwitch.h"

#include "ApplicationModel/AppModel.h"
#include "UI/Alerts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Accounts.h"
#include "KeldoraKit/FailureText.h"
#include "KeldoraKit/Models.h"

#include <QPointer>

namespace Keldora {

QCoro::Task<> switchWorkspace(AppModel &model, qint64 userId)
{
    const QPointer<AppModel> guard(&model);
    const std::shared_ptr<KeldoraKit::AuthClient> auth = model.auth();
    std::exception_ptr failure;
    try {
        using Body = Operations::AccountsSwitch::Input::Body;
        const KeldoraKit::DeviceInfo device = KeldoraKit::DeviceInfo::current();
        const Body body{{.userId = userId, .device = {.name = device.name, .platform = device.platform}}};
        auto asking = model.api().accountsSwitch(body);
        const auto output = co_await std::move(asking);
        const auto &tokens = output.ok().body.json().result;
        // The session now belongs to the switched-to account: its offline data is bound to that one.
        const KeldoraKit::User user{tokens.user.id, tokens.user.name, tokens.user.email, tokens.user.role,
                                    tokens.user.tenantId};
        auto adopting =
            auth->adopt(KeldoraKit::TokenPair{tokens.accessToken, tokens.refreshToken, tokens.expiresIn, user});
        co_await std::move(adopting);
    } catch (...) {
        failure = std::current_exception();
    }
    if (!guard)
        co_return;
    if (failure) {
        UI::Alerts::refuse(KeldoraKit::errorMessage(failure));
        co_return;
    }
    auto starting = guard->accountSwitched();
    co_await std::move(starting);
}

} // namespace Keldora
