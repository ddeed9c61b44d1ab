#pragma once

#include <QByteArray>
#include <QString>

namespace KeldoraServer {

// A page of the stand-in for a browser: the hand-off into the web application and the acceptance of
// an invitation. `body` is HTML whose texts the caller has escaped.
struct LocalPage {
    int status = 200;
    QByteArray html;
};

LocalPage localPage(const QString &title, const QString &body, int status = 200);

} // namespace KeldoraServer
