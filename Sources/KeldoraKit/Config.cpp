#include "Config.h"

#include <QHostAddress>
#include <QSettings>

namespace KeldoraKit::Config {

QUrl defaultServer()
{
    return QUrl(QStringLiteral("https://app.keldora.de"));
}

bool isUsableServer(const QUrl &url)
{
    if (!url.isValid() || url.scheme().isEmpty())
        return false;
    if (url.scheme().compare(u"http", Qt::CaseInsensitive) != 0)
        return true;
    const QString host = url.host();
    return host.compare(u"localhost", Qt::CaseInsensitive) == 0 || QHostAddress(host).isLoopback();
}

QUrl server()
{
    const QString text = QSettings().value(QStringLiteral("serverURL")).toString();
    const QUrl url(text, QUrl::StrictMode);
    return !text.isEmpty() && isUsableServer(url) ? url : defaultServer();
}

QUrl apiBase()
{
    return appendingPath(server(), QStringLiteral("api/v1"));
}

QUrl appendingPath(const QUrl &base, const QString &path)
{
    QUrl url = base;
    QString joined = base.path();
    if (!joined.endsWith(u'/'))
        joined += u'/';
    qsizetype start = 0;
    while (start < path.size() && path[start] == u'/')
        ++start;
    joined += path.mid(start);
    url.setPath(joined);
    return url;
}

} // namespace KeldoraKit::Config
