#include "LoopbackServer.h"

#include "ReplyEncoding.h"

namespace KeldoraTest {

// Replies are compressed and sent as the stand-in sends them: without waiting to gather a reply's head
// and body (Server/HttpServer.h).
LoopbackServer::LoopbackServer()
{
    m_server.set_tcp_nodelay(true);
    m_server.set_pre_routing_handler([](const httplib::Request &request, httplib::Response &) {
        KeldoraServer::leaveOutBrotli(request);
        return httplib::Server::HandlerResponse::Unhandled;
    });
}

LoopbackServer::~LoopbackServer()
{
    m_server.stop();
    if (m_thread.joinable())
        m_thread.join();
}

void LoopbackServer::answer(std::function<void(const httplib::Request &, httplib::Response &)> handler)
{
    m_server.Post(".*",
                  [this, handler = std::move(handler)](const httplib::Request &request, httplib::Response &response) {
                      {
                          std::lock_guard lock(m_mutex);
                          m_received.push_back({request.method, request.path, request.headers, request.body});
                      }
                      handler(request, response);
                  });
}

void LoopbackServer::start()
{
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    while (!m_server.is_running())
        std::this_thread::yield();
}

QUrl LoopbackServer::url(const QString &path) const
{
    return QUrl(QStringLiteral("http://127.0.0.1:%1%2").arg(m_port).arg(path));
}

std::vector<LoopbackServer::Received> LoopbackServer::received() const
{
    std::lock_guard lock(m_mutex);
    return m_received;
}

} // namespace KeldoraTest
