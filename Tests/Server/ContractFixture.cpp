#include "ContractFixture.h"

#include "Support/StandInChanges.h"
#include "WireCheck/WireCheck.h"

#include "KeldoraAPI/Runtime/NetworkTransport.h"

namespace KeldoraTest {

namespace {

// Puts one fixed bearer token on every request, and checks the request and its reply against the API
// description.
class Bearer final : public KeldoraAPI::ClientMiddleware {
public:
    explicit Bearer(std::string token)
        : m_token(std::move(token))
    {
    }
    QCoro::Task<KeldoraAPI::HTTPExchange> intercept(KeldoraAPI::HTTPRequest request,
                                                    std::optional<KeldoraAPI::HTTPBody> body, QUrl baseURL, QString,
                                                    Next next) override
    {
        const QString path = request.path;
        WireCheck::expectFits(WireCheck::requestViolations(path, body ? body->bytes() : QByteArray()));
        request.headerFields.set("Authorization", "Bearer " + QByteArray::fromStdString(m_token));
        KeldoraAPI::HTTPExchange exchange = co_await next(std::move(request), std::move(body), std::move(baseURL));
        WireCheck::expectFits(WireCheck::replyViolations(path, exchange.response.status,
                                                         exchange.body ? exchange.body->bytes() : QByteArray()));
        co_return exchange;
    }

private:
    std::string m_token;
};

} // namespace

Client ContractFixture::clientWithToken(const StandInServer &server, const std::string &accessToken)
{
    return Client(server.apiBase(), KeldoraAPI::Configuration(),
                  std::make_shared<KeldoraAPI::NetworkTransport>(&m_network), {std::make_shared<Bearer>(accessToken)});
}

Client ContractFixture::clientFor(const StandInServer &server, const QString &email)
{
    RawClient raw(server);
    return clientWithToken(server, text(raw.signIn(email, server), "accessToken"));
}

void ContractFixture::TearDown()
{
    s_untouched = m_rowStart && !m_rowStart->changed();
    // Once stopped, the stand-in has printed the line of every request; the next test starts it again
    // on the kept data anyway.
    if (!s_untouched)
        s_server->stop();
    for (const QString &fault : unexpectedChangesIn(s_server->takeOutput()))
        ADD_FAILURE() << fault.toStdString();
}

} // namespace KeldoraTest
