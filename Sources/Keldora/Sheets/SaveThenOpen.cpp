#include "SaveThenOpen.h"

#include "Application/AppModel.h"

namespace Keldora {

QCoro::Task<> saveThenOpen(QPointer<AppModel> model, std::function<QCoro::Task<std::optional<qint64>>(Client &)> save,
                           SidebarItem section, Route (*route)(qint64))
{
    if (!model)
        co_return;
    auto saving = save(model->api());
    const std::optional<qint64> created = co_await std::move(saving);
    if (!model)
        co_return;
    model->bumpRefreshToken();
    if (created)
        model->open(section, route(*created));
}

} // namespace Keldora
