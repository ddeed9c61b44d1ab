#pragma once

#include "ApplicationModel/Navigation.h"

#include <QUrl>

#include <optional>

namespace Keldora::HelpLinks {

// The help site's article for what the window shows: a detail route decides by its kind whatever
// the section; otherwise the section (none counts as the dashboard). The platform console has no
// article of its own and gets the knowledge base.
QUrl docs(std::optional<SidebarItem> section, std::optional<Route> route);
// The start page of the roadmap and feature requests: the help site itself.
QUrl roadmap();
// The product news page.
QUrl news();
// The download page of new program versions.
QUrl download();

} // namespace Keldora::HelpLinks
