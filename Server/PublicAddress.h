#pragma once

#include <QString>

namespace KeldoraServer {

// The address under which the stand-in serves the pages that a studio's clients open (signing a
// document, an invoice's page and PDF): its own, since it stands in for the client-facing site
// too. main sets it once it has bound its port, before it serves; until then it is empty.
void setPublicAddress(const QString &host, int port);
QString publicAddress();

} // namespace KeldoraServer
