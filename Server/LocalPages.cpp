/*
 * Wraps title and body with htmlPage and pairs the result with the status.
 */
#include "LocalPages.h"

#include "HtmlPage.h"

namespace KeldoraServer {

LocalPage localPage(const QString &title, const QString &body, int status)
{
    return {status, htmlPage({title, body})};
}

} // namespace KeldoraServer
