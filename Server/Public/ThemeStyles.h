#pragma once

#include <QString>

namespace KeldoraServer {

class Database;

// The studio's document theme ("theme" of the branding) as a style sheet over a public page's own:
// fonts, page and text colours, links, buttons and question fields. Values that are no colour, font
// name, size or radius are left out, so that nothing from the settings reaches the page unchecked.
QString themeStyles(Database &db, qint64 tenantId);

} // namespace KeldoraServer
