#pragma once

#include <QString>

namespace KeldoraServer {

// The signed-in user behind a request, as the access token names them.
struct Caller {
    qint64 userId = 0;
    qint64 tenantId = 0;
    QString role;
    qint64 sessionId = 0;

    bool isAdmin() const { return role == u"owner" || role == u"admin"; }
    bool isSuperAdmin() const { return role == u"super_admin"; }
};

} // namespace KeldoraServer
