#pragma once

#include <httplib.h>

#include <QUrl>

#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace KeldoraTest {

// A real HTTP server on a free loopback port, running on its own thread for the life of the object.
// Tests install handlers on `server()` before `start()` and read the requests it received.
class LoopbackServer {
public:
    struct Received {
        std::string method;
        std::string path;
        httplib::Headers headers;
        std::string body;
    };

    LoopbackServer();
    ~LoopbackServer();
    LoopbackServer(const LoopbackServer &) = delete;
    LoopbackServer &operator=(const LoopbackServer &) = delete;

    httplib::Server &server() { return m_server; }
    // Answers every POST with the given function and records the request.
    void answer(std::function<void(const httplib::Request &, httplib::Response &)> handler);
    void start();

    int port() const { return m_port; }
    QUrl url(const QString &path = {}) const;
    std::vector<Received> received() const;

private:
    httplib::Server m_server;
    std::thread m_thread;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::vector<Received> m_received;
};

} // namespace KeldoraTest
