#include "HttpSend.h"

#include "Models.h"

#include "KeldoraAPI/Runtime/NetworkTransport.h"

#include <QPointer>

namespace KeldoraKit {

namespace {

QCoro::Task<HttpReply> sendOver(QPointer<QNetworkAccessManager> network, HttpRequest request)
{
    KeldoraAPI::HTTPFields headers;
    for (auto &[name, value] : request.headers)
        headers.append(std::move(name), std::move(value));
    // Started in a statement of its own: GCC 12 may destroy temporaries of a co_await expression twice.
    auto sending = KeldoraAPI::NetworkTransport::exchange(network, std::move(request.url), std::move(request.method),
                                                          std::move(headers), std::move(request.body));
    try {
        const KeldoraAPI::HTTPExchange exchange = co_await std::move(sending);
        co_return HttpReply{exchange.response.status, exchange.body ? exchange.body->bytes() : QByteArray()};
    } catch (const KeldoraAPI::TransportError &failure) {
        throw APIError::ofTransport(failure);
    }
}

} // namespace

HttpSend networkSend(QNetworkAccessManager *manager)
{
    return [network = QPointer<QNetworkAccessManager>(manager)](HttpRequest request) {
        return sendOver(network, std::move(request));
    };
}

} // namespace KeldoraKit
