#pragma once

#include <httplib.h>

#include <QUrl>

#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace KeldoraTest {

// A proxy on loopback in front of a server, speaking HTTP/1.1 over plain sockets: it forwards every
// request to the server and passes the reply back, except for the chosen requests, whose reply it
// throws away after the server answered, closing the connection instead: a reply lost on the way.
class DroppingProxy {
public:
    struct Arrival {
        std::string path;
        std::string idempotencyKey; // empty without one
        bool replyDropped = false;
        std::size_t bodyDigest = 0; // equal for equal bodies
    };

    explicit DroppingProxy(const QUrl &server);
    ~DroppingProxy();
    DroppingProxy(const DroppingProxy &) = delete;
    DroppingProxy &operator=(const DroppingProxy &) = delete;

    // The proxy's address in place of the server's: `url` with its scheme, host and port replaced.
    QUrl in(const QUrl &url) const;

    // Drops the reply of the next `times` requests to `path` ("/api/v1/rpc/notes.create").
    void dropReplies(const std::string &path, int times);
    // Drops the reply of the next `times` writes, to whatever path: the requests with an idempotency
    // key, but for those of the session (under "auth/").
    void dropWriteReplies(int times);
    // Every request that reached the server through the proxy, in order.
    std::vector<Arrival> arrivals() const;
    // Those to `path`.
    std::vector<Arrival> arrivals(const std::string &path) const;

private:
    void acceptConnections();
    void serve(int connection);
    // Whether the reply of this request is to be dropped (and counts it).
    bool dropsReplyOf(const std::string &path, bool write);

    std::string m_host;
    int m_serverPort;
    int m_listener = -1;
    int m_port = 0;
    mutable std::mutex m_mutex;
    std::string m_dropPath;
    bool m_dropWrites = false;
    int m_drops = 0;
    std::vector<Arrival> m_arrivals;
    std::set<int> m_connections;
    std::vector<std::thread> m_threads;
    std::thread m_acceptor;
};

} // namespace KeldoraTest
