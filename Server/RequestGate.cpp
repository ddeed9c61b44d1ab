#include "RequestGate.h"

#include "ApiFailure.h"

namespace KeldoraServer {

namespace {

httplib::Server::HandlerResponse refuse(httplib::Response &response, const ApiFailure &failure)
{
    const QByteArray body = failure.body();
    response.status = failure.status();
    response.set_header("Connection", "close");
    response.set_content(body.constData(), size_t(body.size()), "application/json");
    return httplib::Server::HandlerResponse::Handled;
}

} // namespace

httplib::Server::HandlerResponse RequestGate::operator()(const httplib::Request &request,
                                                         httplib::Response &response) const
{
    if (!m_hosts.accepts(request.get_header_value("Host")))
        return refuse(response, ApiFailure(403, QStringLiteral("unknown_host"),
                                           QStringLiteral("Dieser Server antwortet nur unter seiner eigenen Adresse.")));
    return httplib::Server::HandlerResponse::Unhandled;
}

} // namespace KeldoraServer
