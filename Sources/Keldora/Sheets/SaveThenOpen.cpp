#include "SaveThenOpen.h"

#include "ApplicationModel/NavigationContext.h"

namespace Keldora {

QCoro::Task<> saveThenOpen(QPointer<NavigationContext> model,
                           std::function<QCoro::Task<std::optional<qint64>>(Client &)> save, SidebarItem section,
                           Route (*route)(qint64))
{
    if (!model)
        co_return;
    std::optional<qint64> created;
    {
        const UI::ScreenContext::ChangeHold hold(*model);
        auto saving = save(model->api());
        created = co_await std::move(saving);
    }
    if (!model)
        co_return;
    if (created)
        model->open(section, route(*created));
}

} // namespace Keldora
