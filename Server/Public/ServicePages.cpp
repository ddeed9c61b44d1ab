#include "Public/ServicePages.h"

namespace KeldoraServer {

void installServicePages(httplib::Server &server, Database &db)
{
    installPairingPage(server, db);
    installBookingPage(server, db);
    installPasswordPage(server, db);
}

namespace ServicePage {

void answer(httplib::Response &response, const QByteArray &page, int status)
{
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    response.set_header("Content-Security-Policy",
                        "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'; frame-ancestors 'none'");
    response.set_content(page.constData(), size_t(page.size()), "text/html; charset=utf-8");
}

} // namespace ServicePage

} // namespace KeldoraServer
