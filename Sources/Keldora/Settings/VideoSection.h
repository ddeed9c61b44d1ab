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

class SessionContext;

namespace UI {
class RemoteIconCache;
template <class T>
class ValueParts;
} // namespace UI

// The rows of "Video-Konferenz": Google Meet and Microsoft Teams, connected in the browser and
// disconnected here, and the address of the studio's Zoom room, which `zoom` holds once typed.
// The rows are parts of a form built once: a connection's row is built anew when it came or went, and
// the room's field shows the stored address until it is edited.
void addVideoRows(SessionContext &model, UI::RemoteIconCache *icons, std::shared_ptr<std::optional<QString>> zoom,
                  UI::ValueParts<Components::Schemas::Settings> &parts, QVBoxLayout *rows, QWidget *form);

} // namespace Keldora
