#pragma once

#include "AcceptHeader.h"
#include "ClientTransport.h"
#include "Codable.h"
#include "Configuration.h"
#include "OperationOutput.h"
#include "RuntimeErrors.h"

#include <QCoroTask>
#include <QList>
#include <QUrl>

#include <memory>

namespace KeldoraAPI {

// Sends one operation: builds its request, runs it through the middlewares to the transport and
// reads the reply into the operation's output. Copies share the transport and the middlewares.
class UniversalClient {
public:
    UniversalClient(QUrl serverURL, Configuration configuration, std::shared_ptr<ClientTransport> transport,
                    QList<std::shared_ptr<ClientMiddleware>> middlewares);

    const QUrl &serverURL() const { return m_state->serverURL; }
    const Configuration &configuration() const { return m_state->configuration; }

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
    HTTPRequest buildRequest(const QString &path, const QList<AcceptHeaderEntry> &accept) const;

    template <class Output>
    Output readOutput(const HTTPExchange &exchange) const;

    std::shared_ptr<const State> m_state;
};

template <class Output>
Output UniversalClient::readOutput(const HTTPExchange &exchange) const
{
    using Ok = typename Output::Ok;
    using Error = std::variant_alternative_t<1, typename Output::Cases>;
    const DateTranscoder *dates = configuration().dates;
    const int status = exchange.response.status;
    switch (status) {
    case 200:
        return Output(Ok{decodeJson<typename Ok::Body>(jsonBody(exchange), dates)});
    case 400:
    case 401:
    case 403:
    case 404: {
        using Case = typename Output::Case;
        const Case errorCase = status == 400 ? Case::badRequest
            : status == 401                  ? Case::unauthorized
            : status == 403                  ? Case::forbidden
                                             : Case::notFound;
        return Output::error(errorCase, Error{decodeJson<typename Error::Body>(jsonBody(exchange), dates)});
    }
    default:
        return Output::undocumented(status, UndocumentedPayload{exchange.response.headerFields, exchange.body});
    }
}

template <class Input, class Output>
QCoro::Task<Output> UniversalClient::send(Input input, QString operationID, QString path) const
{
    const UniversalClient self = *this; // keeps the shared state alive across suspensions
    ClientError::Context context{operationID, std::nullopt, std::nullopt, serverURL(), std::nullopt, std::nullopt};
    std::optional<HTTPBody> body;
    try {
        context.request = buildRequest(path, input.headers.accept);
        body = HTTPBody(encodeJson(input.body, configuration().writing, configuration().dates));
        context.requestBody = body;
    } catch (...) {
        ClientError::rethrowWrapped(std::current_exception(), context, QStringLiteral("Unknown"));
    }
    const HTTPExchange exchange =
        co_await sendThrough(self.m_state, 0, *context.request, body, self.serverURL(), operationID);
    context.response = exchange.response;
    context.responseBody = exchange.body;
    try {
        co_return self.readOutput<Output>(exchange);
    } catch (...) {
        ClientError::rethrowWrapped(std::current_exception(), context, QStringLiteral("Unknown"));
    }
}

} // namespace KeldoraAPI
