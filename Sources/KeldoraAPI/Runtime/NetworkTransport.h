#pragma once

#include "ClientTransport.h"

#include <QNetworkReply>
#include <QPointer>

class QNetworkAccessManager;

namespace KeldoraAPI {

// A request that could not be sent or got no reply: no route, refused connection, time-out.
class TransportError : public std::exception {
public:
    TransportError(QNetworkReply::NetworkError code, QString description);
    QNetworkReply::NetworkError code() const { return m_code; }
    const QString &description() const { return m_description; }
    const char *what() const noexcept override { return m_what.constData(); }

private:
    QNetworkReply::NetworkError m_code;
    QString m_description;
    QByteArray m_what;
};

// A request whose network access manager went away before its reply came, as when the program closes
// down with the request under way. It is no network failure: nothing takes the program for offline or
// queues the request for later because of it.
class RequestAbandoned : public std::exception {
public:
    const char *what() const noexcept override { return "The request was abandoned with its network manager."; }
};

// The transport over the process's one network access manager. The address is the base URL with
// the request's path appended to its path.
class NetworkTransport final : public ClientTransport {
public:
    static constexpr int timeoutMilliseconds = 60'000;

    explicit NetworkTransport(QNetworkAccessManager *manager);

    QCoro::Task<HTTPExchange> send(HTTPRequest request, std::optional<HTTPBody> body, QUrl baseURL,
                                   QString operationID) override;

    static QUrl resolve(const QUrl &baseURL, const QString &pathAndQuery);

    // One exchange over `manager` with the transport's time-out: any status is a reply; a request
    // that gets none throws TransportError, one whose manager goes away meanwhile RequestAbandoned. Also the road of the calls made beside the generated
    // client (sign-in, raw calls).
    static QCoro::Task<HTTPExchange> exchange(QPointer<QNetworkAccessManager> manager, QUrl url, QByteArray method,
                                              HTTPFields headers, QByteArray body);

private:
    QPointer<QNetworkAccessManager> m_manager;
};

} // namespace KeldoraAPI
