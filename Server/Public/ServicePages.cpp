#include "Public/ServicePages.h"

namespace KeldoraServer {

void installServicePages(httplib::Server &server, Database &db)
{
    installPairingPage(server, db);
    installBookingPage(server, db);
    installPasswordPage(server, db);
}

namespace ServicePage {

void answer(httplib::Response &response, const QByteArray &page, int status, std::string_view formTargets)
{
    response.status = status;
    response.set_header("Cache-Control", "no-store");
    std::string policy = "default-src 'none'; style-src 'unsafe-inline'; form-action 'self'";
    if (!formTargets.empty())
        policy.append(" ").append(formTargets);
    response.set_header("Content-Security-Policy", policy + "; frame-ancestors 'none'");
    response.set_content(page.constData(), size_t(page.size()), "text/html; charset=utf-8");
}

} // namespace ServicePage

} // namespace KeldoraServer
