#pragma once

#include <httplib.h>

#include <sys/socket.h>

namespace KeldoraServer {

// cpp-httplib's server, whose listening socket takes as many waiting connections as the system
// allows: the library's own queue of five drops connections of many clients at once. It sends without
// waiting to gather small writes: it writes a reply's head and its body apart, and the body would wait
// for the client to acknowledge the head, which a client delays by up to 40 ms.
class HttpServer : public httplib::Server {
public:
    HttpServer() { set_tcp_nodelay(true); }
    // After binding: widens the queue of the bound socket.
    void widenListenQueue() { ::listen(svr_sock_, SOMAXCONN); }
};

} // namespace KeldoraServer
