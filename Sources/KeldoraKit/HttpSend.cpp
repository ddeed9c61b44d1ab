#include "HttpSend.h"

#include "Models.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>

#include <memory>

namespace KeldoraKit {

namespace {

QCoro::Task<HttpReply> sendOver(QPointer<QNetworkAccessManager> network, HttpRequest request)
{
    if (!network)
        throw APIError::offline();
    QNetworkRequest networkRequest(request.url);
    networkRequest.setTransferTimeout(60'000);
    for (const auto &[name, value] : request.headers)
        networkRequest.setRawHeader(name, value);
    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        request.method == "GET" ? network->get(networkRequest)
                                : network->sendCustomRequest(networkRequest, request.method, request.body),
        [](QNetworkReply *r) { r->deleteLater(); });
    co_await reply.get();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw APIError::offline();
    co_return HttpReply{status.toInt(), reply->readAll()};
}

} // namespace

HttpSend networkSend(QNetworkAccessManager *manager)
{
    return [network = QPointer<QNetworkAccessManager>(manager)](HttpRequest request) {
        return sendOver(network, std::move(request));
    };
}

} // namespace KeldoraKit
