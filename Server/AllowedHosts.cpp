#include "AllowedHosts.h"

#include <QHostAddress>
#include <QNetworkInterface>

namespace KeldoraServer {

namespace {

// The host name of a Host header or of an address, lower case, without port, brackets or final dot.
QString hostName(QString text)
{
    text = text.trimmed().toLower();
    if (text.startsWith(u'[')) {
        text = text.mid(1, text.indexOf(u']') - 1);
    } else if (text.count(u':') == 1) {
        text.truncate(text.indexOf(u':'));
    }
    if (text.endsWith(u'.'))
        text.chop(1);
    return text;
}

} // namespace

bool isLoopbackHost(const QString &host)
{
    const QString name = hostName(host);
    return name == u"localhost" || QHostAddress(name).isLoopback();
}

AllowedHosts::AllowedHosts(const QString &listenHost)
    : m_names{hostName(listenHost), QStringLiteral("localhost"), QStringLiteral("127.0.0.1"), QStringLiteral("::1")}
{
    const QHostAddress address(hostName(listenHost));
    if (address == QHostAddress::AnyIPv4 || address == QHostAddress::AnyIPv6) {
        for (const QHostAddress &own : QNetworkInterface::allAddresses())
            m_names.append(hostName(own.toString().section(u'%', 0, 0)));
    }
}

bool AllowedHosts::accepts(const std::string &hostHeader) const
{
    const QString name = hostName(QString::fromStdString(hostHeader));
    return !name.isEmpty() && m_names.contains(name);
}

} // namespace KeldoraServer
