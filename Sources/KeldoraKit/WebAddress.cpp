#include "WebAddress.h"

#include <QUrlQuery>

namespace KeldoraKit {

bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && !url.host().isEmpty() && (scheme == u"http" || scheme == u"https");
}

std::optional<QUrl> webAddress(const QString &text)
{
    QUrl url(text, QUrl::StrictMode);
    if (!isWebAddress(url))
        return std::nullopt;
    return url;
}

bool isBrowserLink(const QUrl &url)
{
    return isWebAddress(url) || (url.isValid() && url.scheme().toLower() == u"mailto" && !url.path().isEmpty());
}

bool isLinkAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return isWebAddress(url) || (url.isValid() && (scheme == u"mailto" || scheme == u"tel") && !url.path().isEmpty());
}

std::optional<QUrl> linkAddress(const QString &text)
{
    QUrl url(text, QUrl::StrictMode);
    if (!isLinkAddress(url))
        return std::nullopt;
    return desktopLink(url);
}

QUrl desktopLink(const QUrl &url)
{
    if (url.scheme().toLower() != u"mailto" || !url.hasQuery())
        return url;
    static const QStringList kept{QStringLiteral("subject"), QStringLiteral("body"), QStringLiteral("cc"),
                                  QStringLiteral("bcc")};
    const QUrlQuery given(url);
    QUrlQuery query;
    for (const auto &[key, value] : given.queryItems(QUrl::FullyEncoded))
        if (kept.contains(QUrl::fromPercentEncoding(key.toUtf8()).toLower()))
            query.addQueryItem(key, value);
    QUrl link = url;
    if (query.isEmpty())
        link.setQuery(QString());
    else
        link.setQuery(query.query(QUrl::FullyEncoded), QUrl::StrictMode);
    return link;
}

} // namespace KeldoraKit
