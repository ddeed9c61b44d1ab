#include "Public/ServicePages.h"

namespace KeldoraServer {

void installServicePages(httplib::Server &server, Database &db)
{
    installPairingPage(server, db);
    installBookingPage(server, db);
    installPasswordPage(server, db);
}

namespace ServicePage {

QByteArray frame(const QString &title, const QString &body)
{
    return QStringLiteral("<!doctype html><html lang=\"de\"><head><meta charset=\"utf-8\"><title>%1</title></head>"
                          "<body style=\"font-family:sans-serif;max-width:40em;margin:3em auto;line-height:1.4\">"
                          "<h1>%1</h1>%2<p><small>Eine Seite des lokalen Keldora-Testservers.</small></p></body></html>")
        .arg(title.toHtmlEscaped(), body)
        .toUtf8();
}

void answer(httplib::Response &response, const QByteArray &page, int status)
{
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    response.set_header("Content-Security-Policy", "default-src 'none'; style-src 'unsafe-inline'; frame-ancestors 'none'");
    response.set_content(page.constData(), size_t(page.size()), "text/html; charset=utf-8");
}

} // namespace ServicePage

} // namespace KeldoraServer
