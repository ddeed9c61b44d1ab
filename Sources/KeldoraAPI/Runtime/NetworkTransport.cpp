#include "NetworkTransport.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkRequest>

#include <memory>

namespace KeldoraAPI {

TransportError::TransportError(QNetworkReply::NetworkError code, QString description)
    : m_code(code)
    , m_description(std::move(description))
    , m_what(m_description.toUtf8())
{
}

NetworkTransport::NetworkTransport(QNetworkAccessManager *manager)
    : m_manager(manager)
{
}

QUrl NetworkTransport::resolve(const QUrl &baseURL, const QString &pathAndQuery)
{
    QUrl url = baseURL;
    const qsizetype question = pathAndQuery.indexOf(u'?');
    url.setPath(baseURL.path() + pathAndQuery.left(question));
    url.setQuery(question < 0 ? QString() : pathAndQuery.mid(question + 1));
    return url;
}

QCoro::Task<HTTPExchange> NetworkTransport::send(HTTPRequest request, std::optional<HTTPBody> body, QUrl baseURL,
                                                 QString operationID)
{
    Q_UNUSED(operationID);
    if (!m_manager)
        throw TransportError(QNetworkReply::OperationCanceledError, QStringLiteral("The network is not available."));
    QNetworkRequest networkRequest(resolve(baseURL, request.path));
    networkRequest.setTransferTimeout(timeoutMilliseconds);
    for (const auto &field : request.headerFields.fields())
        networkRequest.setRawHeader(field.name, field.value);

    const std::unique_ptr<QNetworkReply, void (*)(QNetworkReply *)> reply(
        m_manager->sendCustomRequest(networkRequest, request.method, body ? body->bytes() : QByteArray()),
        [](QNetworkReply *r) { r->deleteLater(); });
    co_await reply.get();

    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw TransportError(reply->error(), reply->errorString());
    HTTPExchange exchange;
    exchange.response.status = status.toInt();
    for (const auto &[name, value] : reply->rawHeaderPairs())
        exchange.response.headerFields.append(name, value);
    exchange.body = HTTPBody(reply->readAll());
    co_return exchange;
}

} // namespace KeldoraAPI
