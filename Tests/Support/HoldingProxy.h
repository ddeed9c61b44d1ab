#pragma once

#include "LoopbackServer.h"

#include <QUrl>

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace KeldoraTest {

// The headers a proxy passes on: those of the request or reply itself, without the ones that belong
// to one connection or that httplib adds.
httplib::Headers passedOnHeaders(const httplib::Headers &headers);

// A proxy on loopback in front of a server: it forwards every request and its reply unchanged, but can
// hold back the reply of one chosen request until the test releases it, so that a test decides in
// which order two replies arrive.
class HoldingProxy {
public:
    // Whether a request (its path and body) is the one whose reply is held.
    using Match = std::function<bool(const std::string &path, const std::string &body)>;

    explicit HoldingProxy(const QUrl &server);
    ~HoldingProxy();
    HoldingProxy(const HoldingProxy &) = delete;
    HoldingProxy &operator=(const HoldingProxy &) = delete;

    // The proxy's address in place of the server's: `url` with its scheme, host and port replaced.
    QUrl in(const QUrl &url) const;

    // Holds back the reply of the next request that `matches`.
    void holdNext(Match matches);
    // Whether a reply is held now (its request arrived and the server answered it).
    bool holding() const;
    // Lets the held reply go.
    void release();

    // Holds back the reply of every request that `matches` (none once it is empty), each until the
    // test lets it go by its request's body (requests of one body go together), so that a test decides
    // the order of many replies.
    void holdEvery(Match matches);
    // The bodies of the requests whose replies are held now, in the order they arrived.
    std::vector<std::string> heldBodies() const;
    // Lets go the held reply of the request with `body`.
    void releaseHeld(const std::string &body);

private:
    void forward(const httplib::Request &request, httplib::Response &response);
    void holdIfChosen(const httplib::Request &request);

    std::string m_host;
    int m_port;
    mutable std::mutex m_mutex;
    std::condition_variable m_released;
    Match m_match;
    bool m_holding = false;
    Match m_matchEvery;
    std::vector<std::string> m_heldBodies;
    LoopbackServer m_loopback; // last: stopped before what its handlers use goes away
};

} // namespace KeldoraTest
