#include "UI/MailNavigation.h"

#include "UI/RichTextEdit.h"

namespace Keldora::UI::MailNavigation {

bool opensInBrowser(const QUrl &url)
{
    if (RichTextEdit::opensExternally(url))
        return true;
    return url.isValid() && url.scheme().compare(u"tel", Qt::CaseInsensitive) == 0 && !url.path().isEmpty();
}

Decision decide(const QUrl &url, QWebEnginePage::NavigationType type, bool isMainFrame, bool ownLoadPending)
{
    if (type == QWebEnginePage::NavigationTypeLinkClicked)
        return opensInBrowser(url) ? Decision::openExternally : Decision::refuse;
    const bool startsOwnLoad = type == QWebEnginePage::NavigationTypeTyped || type == QWebEnginePage::NavigationTypeOther;
    if (ownLoadPending && isMainFrame && startsOwnLoad && url.scheme().compare(u"data", Qt::CaseInsensitive) == 0)
        return Decision::load;
    return Decision::refuse;
}

bool allowsRequest(const QUrl &url, QWebEngineUrlRequestInfo::ResourceType type, bool allowRemoteImages)
{
    const QString scheme = url.scheme().toLower();
    if (scheme == u"data")
        return true;
    return scheme == u"https" && allowRemoteImages && type == QWebEngineUrlRequestInfo::ResourceTypeImage;
}

} // namespace Keldora::UI::MailNavigation
