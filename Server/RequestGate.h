#pragma once

#include "AllowedHosts.h"

#include <httplib.h>

namespace KeldoraServer {

// What every request passes before it is routed: its Host header must name the server.
class RequestGate {
public:
    explicit RequestGate(AllowedHosts hosts) : m_hosts(std::move(hosts)) {}

    httplib::Server::HandlerResponse operator()(const httplib::Request &request, httplib::Response &response) const;

private:
    AllowedHosts m_hosts;
};

} // namespace KeldoraServer
