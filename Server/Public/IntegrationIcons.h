#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace httplib {
class Server;
}

namespace KeldoraServer {

// The symbols of the integrations that the app shows beside their names ("/icons/integrations/<name>.png":
// google, apple, microsoft, whatsapp), drawn here: a coloured disc with the provider's initial, 64
// pixels square; the same as a drawing at "<name>.svg". Served to anyone, as the sign-in screen shows
// them before a sign-in.
void installIntegrationIcons(httplib::Server &server);

// The PNG of one integration's symbol; none for a name that is none of them.
std::optional<QByteArray> integrationIcon(const QString &name);
// The same symbol as an SVG drawing.
std::optional<QByteArray> integrationDrawing(const QString &name);

} // namespace KeldoraServer
