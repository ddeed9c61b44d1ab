#pragma once

#include <httplib.h>

#include <sys/socket.h>

namespace KeldoraServer {

// cpp-httplib's server, whose listening socket takes as many waiting connections as the system
// allows: the library's own queue of five drops connections of many clients at once.
class HttpServer : public httplib::Server {
public:
    // After binding: widens the queue of the bound socket.
    void widenListenQueue() { ::listen(svr_sock_, SOMAXCONN); }
};

} // namespace KeldoraServer
