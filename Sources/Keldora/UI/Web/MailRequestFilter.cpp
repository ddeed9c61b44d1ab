/*
 * Asks MailNavigation about each request's address and resource type and blocks what it turns
 * down.
 */
#include "UI/Web/MailRequestFilter.h"

#include "UI/Web/MailNavigation.h"

namespace Keldora::UI {

void MailRequestFilter::interceptRequest(QWebEngineUrlRequestInfo &info)
{
    if (!MailNavigation::allowsRequest(info.requestUrl(), info.resourceType(), m_allowRemoteImages))
        info.block(true);
}

} // namespace Keldora::UI
