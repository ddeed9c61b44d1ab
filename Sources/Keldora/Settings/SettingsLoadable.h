#pragma once

#include <functional>

class QWidget;

namespace Components::Schemas {
struct Settings;
}

namespace Keldora {

class AppModel;

using SettingsContent = std::function<QWidget *(const Components::Schemas::Settings &settings, QWidget *parent)>;

// The studio's settings ("settings.get") behind the shared loading wrapper: the content is built
// from each loaded settings object, and built again after every reload.
QWidget *settingsLoadable(AppModel &model, SettingsContent content, QWidget *parent);
// The same as the whole content of `pane`.
QWidget *fillWithSettings(QWidget &pane, AppModel &model, SettingsContent content);

} // namespace Keldora
