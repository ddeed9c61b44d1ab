#include "NetworkTransport.h"

#include "HeldReply.h"

#include <QNetworkAccessManager>
#include <QNetworkRequest>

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
    return exchange(m_manager, resolve(baseURL, request.path), std::move(request.method),
                    std::move(request.headerFields), body ? body->bytes() : QByteArray());
}

QCoro::Task<HTTPExchange> NetworkTransport::exchange(QPointer<QNetworkAccessManager> manager, QUrl url,
                                                     QByteArray method, HTTPFields headers, QByteArray body)
{
    if (!manager)
        throw TransportError(QNetworkReply::OperationCanceledError, QStringLiteral("The network is not available."));
    QNetworkRequest networkRequest(url);
    networkRequest.setTransferTimeout(timeoutMilliseconds);
    for (const auto &field : headers.fields())
        networkRequest.setRawHeader(field.name, field.value);

    const HeldReply reply(manager->sendCustomRequest(networkRequest, method, body));
    if (!co_await reply.end())
        throw RequestAbandoned();
    const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
    if (!status.isValid())
        throw TransportError(reply->error(), reply->errorString());
    HTTPExchange result;
    result.response.status = status.toInt();
    for (const auto &[name, value] : reply->rawHeaderPairs())
        result.response.headerFields.append(name, value);
    result.body = HTTPBody(reply->readAll());
    co_return result;
}

} // namespace KeldoraAPI
