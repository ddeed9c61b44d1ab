#include "SettingsLoadable.h"

#include "UI/ScreenContext.h"
#include "Settings/SettingsForm.h"
#include "UI/Loadable.h"
#include "UI/ValueParts.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Settings.h"

#include <QVBoxLayout>

namespace Keldora {

namespace {

using Settings = Components::Schemas::Settings;

QCoro::Task<Settings> loadSettings(Client &api)
{
    auto calling = api.settingsGet(Operations::SettingsGet::Input::Body{});
    const auto output = co_await std::move(calling);
    co_return output.ok().body.json().result;
}

QWidget *filled(QWidget &pane, QWidget *loader)
{
    auto *layout = new QVBoxLayout(&pane);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(loader);
    return loader;
}

} // namespace

QWidget *settingsLoadable(UI::ScreenContext &model, SettingsContent content, QWidget *parent)
{
    return new UI::Loadable<Settings>(model, &loadSettings, std::move(content), QStringLiteral("Settings"), parent);
}

QWidget *fillWithSettings(QWidget &pane, UI::ScreenContext &model, SettingsContent content)
{
    return filled(pane, settingsLoadable(model, std::move(content), &pane));
}

QWidget *fillWithSettings(QWidget &pane, UI::ScreenContext &model, SettingsParts parts)
{
    return filled(pane,
                  new UI::Loadable<Settings>(
                      model, &loadSettings,
                      [parts = std::move(parts)](QWidget *host) {
                          auto *form = new UI::PartsView<Settings, SettingsForm>(host);
                          parts(*form, form->parts());
                          return form;
                      },
                      QStringLiteral("Settings"), &pane));
}

} // namespace Keldora
