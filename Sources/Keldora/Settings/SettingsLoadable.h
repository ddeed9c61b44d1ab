#pragma once

#include <functional>

class QWidget;

namespace Components::Schemas {
struct Settings;
}

namespace Keldora {

namespace UI {
class ScreenContext;
}
class SettingsForm;

namespace UI {
template <class T>
class ValueParts;
}

using SettingsContent = std::function<QWidget *(const Components::Schemas::Settings &settings, QWidget *parent)>;

// The studio's settings ("settings.get") behind the shared loading wrapper: the content is built
// from each loaded settings object, and built again after every reload.
QWidget *settingsLoadable(UI::ScreenContext &model, SettingsContent content, QWidget *parent);
// The same as the whole content of `pane`.
QWidget *fillWithSettings(QWidget &pane, UI::ScreenContext &model, SettingsContent content);

// Adds the parts of a settings form built once, each handed every newer settings object.
using SettingsParts = std::function<void(SettingsForm &form, UI::ValueParts<Components::Schemas::Settings> &parts)>;
// The settings behind the loading wrapper as the whole content of `pane`, a form built once of `parts`.
QWidget *fillWithSettings(QWidget &pane, UI::ScreenContext &model, SettingsParts parts);

} // namespace Keldora
