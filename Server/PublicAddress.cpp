#include "PublicAddress.h"

#include <mutex>

namespace KeldoraServer {

namespace {

std::mutex addressMutex;
QString address;

} // namespace

void setPublicAddress(const QString &host, int port)
{
    const QString shownHost = host.contains(u':') ? u'[' + host + u']' : host;
    const std::lock_guard lock(addressMutex);
    address = QStringLiteral("http://%1:%2").arg(shownHost).arg(port);
}

QString publicAddress()
{
    const std::lock_guard lock(addressMutex);
    return address;
}

} // namespace KeldoraServer
