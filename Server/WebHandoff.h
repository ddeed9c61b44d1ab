#pragma once

#include "LocalPages.h"

#include <QString>

namespace KeldoraServer {

class Database;

// The hand-off from the program into the web application: a one-time address, good for a minute,
// that opens a page signed in as the user. The stand-in has no web application; its page says so
// and who was signed in, with a link to the page asked for on the same server.
namespace WebHandoff {

// The address for `path` (a path of the server, "/..."); validation for any other path.
QString issue(Database &db, qint64 userId, const QString &path);
// Whether `path` leads into the platform's console ("/admin" and below, however written), which
// only the platform's super admin may be handed to.
bool isPlatformPath(const QString &path);
// The page behind an address; a used or expired one is refused.
LocalPage redeem(Database &db, const QString &token);

} // namespace WebHandoff

} // namespace KeldoraServer
