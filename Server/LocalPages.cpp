#include "LocalPages.h"

namespace KeldoraServer {

LocalPage localPage(const QString &title, const QString &body, int status)
{
    const QString html = QStringLiteral("<!doctype html><html lang=\"de\"><head><meta charset=\"utf-8\"><title>%1</title>"
                                        "</head><body style=\"font-family:sans-serif;max-width:32em;margin:4em auto\">"
                                        "<h1>%1</h1>%2<p><small>Lokaler Keldora-Testserver</small></p></body></html>")
                             .arg(title.toHtmlEscaped(), body);
    return {status, html.toUtf8()};
}

} // namespace KeldoraServer
