#pragma once

namespace KeldoraServer {

class RpcRegistry;

// caldav.test, caldav.save and caldav.syncNow: the studio's CalDAV account. Its password is kept as
// a secret; an empty or absent password keeps the stored one. The CalDAV server is simulated.
void addCaldavHandlers(RpcRegistry &registry);

} // namespace KeldoraServer
