#pragma once

#include <QString>

#include <memory>
#include <optional>

class QVBoxLayout;
class QWidget;

namespace Components::Schemas {
struct Settings;
}

namespace Keldora {

class AppModel;

namespace UI {
class RemoteIconCache;
}

// The rows of "Video-Konferenz": Google Meet and Microsoft Teams, connected in the browser and
// disconnected here, and the address of the studio's Zoom room, which `zoom` holds once typed.
void addVideoRows(AppModel &model, UI::RemoteIconCache *icons, const Components::Schemas::Settings &settings,
                  std::shared_ptr<std::optional<QString>> zoom, QVBoxLayout *rows, QWidget *form);

} // namespace Keldora
