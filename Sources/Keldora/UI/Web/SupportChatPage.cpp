/*
 * Admits as many typed or other main-frame navigations as loadChat has announced, lets frames load
 * unless a link was clicked, and leaves the rest to the mail page.
 */
#include "UI/Web/SupportChatPage.h"

namespace Keldora {

void SupportChatPage::loadChat(const QString &document, const QUrl &origin)
{
    ++m_pendingLoads;
    setHtml(document, origin);
}

bool SupportChatPage::acceptNavigationRequest(const QUrl &url, NavigationType type, bool isMainFrame)
{
    const bool ownLoad = type == NavigationTypeTyped || type == NavigationTypeOther;
    if (isMainFrame && ownLoad && m_pendingLoads > 0) {
        --m_pendingLoads;
        return true;
    }
    if (!isMainFrame && type != NavigationTypeLinkClicked)
        return true;
    // The base keeps a count of its own, which loadChat leaves alone.
    return UI::MailWebPage::acceptNavigationRequest(url, type, isMainFrame);
}

} // namespace Keldora
