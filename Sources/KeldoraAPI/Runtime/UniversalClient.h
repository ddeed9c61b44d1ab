#pragma once

#include "AcceptHeader.h"
#include "ClientTransport.h"
#include "Configuration.h"

#include <QCoroTask>
#include <QList>
#include <QUrl>

#include <functional>
#include <memory>

namespace KeldoraAPI {

// Sends one operation: builds its request, runs it through the middlewares to the transport and
// reads the reply into the operation's output, a reply of more than 512 KB in the thread pool, so
// that the program stays responsive meanwhile. Copies share the transport and the middlewares.
class UniversalClient {
public:
    UniversalClient(QUrl serverURL, Configuration configuration, std::shared_ptr<ClientTransport> transport,
                    QList<std::shared_ptr<ClientMiddleware>> middlewares);

    const QUrl &serverURL() const { return m_state->serverURL; }
    const Configuration &configuration() const { return m_state->configuration; }

    // Defined in UniversalClientSend.h, which only the generated client sources include.
    template <class Input, class Output>
    QCoro::Task<Output> send(Input input, QString operationID, QString path) const;

private:
    struct State {
        QUrl serverURL;
        Configuration configuration;
        std::shared_ptr<ClientTransport> transport;
        QList<std::shared_ptr<ClientMiddleware>> middlewares;
    };

    static QCoro::Task<HTTPExchange> sendThrough(std::shared_ptr<const State> state, qsizetype layer,
                                                 HTTPRequest request, std::optional<HTTPBody> body, QUrl baseURL,
                                                 QString operationID);
    // The reply's JSON body after the content-type check; throws the runtime's errors.
    static const QByteArray &jsonBody(const HTTPExchange &exchange);
    static constexpr qsizetype decodedOnTheSpot = 512 * 1024;
    // Runs `decode` in the thread pool; what it throws is thrown here.
    static QCoro::Task<> decodeInThreadPool(std::function<void()> decode);
    HTTPRequest buildRequest(const QString &path, const QList<AcceptHeaderEntry> &accept) const;

    // What `send` does for every operation alike, with `writeBody` and `readReply` for the operation's own
    // types: builds the request, sends it and reads the reply, and wraps every failure with what was sent
    // and received. One coroutine for all operations, so that each of them costs little to compile.
    QCoro::Task<> exchange(QString operationID, QString path, QList<AcceptHeaderEntry> accept,
                           std::function<QByteArray()> writeBody,
                           std::function<void(const HTTPExchange &)> readReply) const;
    template <class Output>
    Output readOutput(const HTTPExchange &exchange) const;

    std::shared_ptr<const State> m_state;
};

} // namespace KeldoraAPI
