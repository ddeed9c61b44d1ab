#include "ContractFixture.h"

#include "KeldoraAPI/Runtime/NetworkTransport.h"

namespace KeldoraTest {

namespace {

// Puts one fixed bearer token on every request.
class Bearer final : public KeldoraAPI::ClientMiddleware {
public:
    explicit Bearer(std::string token) : m_token(std::move(token)) {}
    QCoro::Task<KeldoraAPI::HTTPExchange> intercept(KeldoraAPI::HTTPRequest request, std::optional<KeldoraAPI::HTTPBody> body,
                                                    QUrl baseURL, QString, Next next) override
    {
        request.headerFields.set("Authorization", "Bearer " + QByteArray::fromStdString(m_token));
        co_return co_await next(std::move(request), std::move(body), std::move(baseURL));
    }

private:
    std::string m_token;
};

} // namespace

Client ContractFixture::clientWithToken(const StandInServer &server, const std::string &accessToken)
{
    return Client(server.apiBase(), KeldoraAPI::Configuration(), std::make_shared<KeldoraAPI::NetworkTransport>(&m_network),
                  {std::make_shared<Bearer>(accessToken)});
}

Client ContractFixture::clientFor(const StandInServer &server, const QString &email)
{
    RawClient raw(server);
    return clientWithToken(server, text(raw.signIn(email, server), "accessToken"));
}

} // namespace KeldoraTest
