#pragma once

#include "HTTPTypes.h"

#include <QCoroTask>
#include <QUrl>

#include <functional>

namespace KeldoraAPI {

// Sends one request to the server and returns its reply, or throws.
class ClientTransport {
public:
    virtual ~ClientTransport() = default;
    virtual QCoro::Task<HTTPExchange> send(HTTPRequest request, std::optional<HTTPBody> body, QUrl baseURL,
                                           QString operationID) = 0;
};

// One layer around the transport. The first middleware of a client is the outermost: it sees the
// request first and the reply last.
class ClientMiddleware {
public:
    using Next = std::function<QCoro::Task<HTTPExchange>(HTTPRequest, std::optional<HTTPBody>, QUrl)>;

    virtual ~ClientMiddleware() = default;
    virtual QCoro::Task<HTTPExchange> intercept(HTTPRequest request, std::optional<HTTPBody> body, QUrl baseURL,
                                                QString operationID, Next next) = 0;
};

} // namespace KeldoraAPI
