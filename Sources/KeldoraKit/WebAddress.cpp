#include "WebAddress.h"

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
    return url;
}

} // namespace KeldoraKit
