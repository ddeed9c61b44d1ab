#include "SettingsLoadable.h"

#include "ApplicationModel/AppModel.h"
#include "UI/Loadable.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Settings.h"

#include <QVBoxLayout>

namespace Keldora {

QWidget *settingsLoadable(AppModel &model, SettingsContent content, QWidget *parent)
{
    using Settings = Components::Schemas::Settings;
    return new UI::Loadable<Settings>(
        model,
        [](Client &api) -> QCoro::Task<Settings> {
            auto calling = api.settingsGet(Operations::SettingsGet::Input::Body{});
            const auto output = co_await std::move(calling);
            co_return output.ok().body.json().result;
        },
        std::move(content), QStringLiteral("Settings"), parent);
}

QWidget *fillWithSettings(QWidget &pane, AppModel &model, SettingsContent content)
{
    auto *layout = new QVBoxLayout(&pane);
    layout->setContentsMargins(0, 0, 0, 0);
    QWidget *loader = settingsLoadable(model, std::move(content), &pane);
    layout->addWidget(loader);
    return loader;
}

} // namespace Keldora
