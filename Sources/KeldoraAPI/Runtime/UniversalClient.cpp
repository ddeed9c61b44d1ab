#include "UniversalClient.h"

#include "FutureResult.h"
#include "InThreadPool.h"
#include "RuntimeErrors.h"

#include <memory>

namespace KeldoraAPI {

namespace {

// Parses "type/subtype; parameters"; none when the text is no media type.
std::optional<std::pair<QString, QString>> parseMediaType(const QByteArray &value)
{
    const QString text = QString::fromLatin1(value).section(u';', 0, 0).trimmed();
    const qsizetype slash = text.indexOf(u'/');
    if (slash <= 0 || slash == text.size() - 1)
        return std::nullopt;
    return std::pair{text.left(slash), text.mid(slash + 1)};
}

} // namespace

UniversalClient::UniversalClient(QUrl serverURL, Configuration configuration,
                                 std::shared_ptr<ClientTransport> transport,
                                 QList<std::shared_ptr<ClientMiddleware>> middlewares)
    : m_state(std::make_shared<const State>(
        State{std::move(serverURL), configuration, std::move(transport), std::move(middlewares)}))
{
}

HTTPRequest UniversalClient::buildRequest(const QString &path, const QList<AcceptHeaderEntry> &accept) const
{
    HTTPRequest request{"POST", path, {}};
    request.headerFields.set("Accept", acceptHeaderValue(accept).toUtf8());
    request.headerFields.set("Content-Type", "application/json; charset=utf-8");
    return request;
}

QCoro::Task<HTTPExchange> UniversalClient::sendThrough(std::shared_ptr<const State> state, qsizetype layer,
                                                       HTTPRequest request, std::optional<HTTPBody> body, QUrl baseURL,
                                                       QString operationID)
{
    const bool atTransport = layer == state->middlewares.size();
    std::exception_ptr failure;
    try {
        if (atTransport)
            co_return co_await state->transport->send(request, body, baseURL, operationID);
        ClientMiddleware::Next next = [state, layer, operationID](HTTPRequest nextRequest,
                                                                  std::optional<HTTPBody> nextBody, QUrl nextURL) {
            return sendThrough(state, layer + 1, std::move(nextRequest), std::move(nextBody), std::move(nextURL),
                               operationID);
        };
        // Started in a statement of its own: GCC 12 may destroy a temporary made inside a co_await
        // expression twice.
        auto intercepting = state->middlewares[layer]->intercept(request, body, baseURL, operationID, std::move(next));
        co_return co_await std::move(intercepting);
    } catch (...) {
        failure = std::current_exception();
    }
    ClientError::rethrowWrapped(failure, {operationID, request, body, baseURL, std::nullopt, std::nullopt},
                                atTransport ? QStringLiteral("Transport threw an error.")
                                            : QStringLiteral("Middleware threw an error."));
}

QCoro::Task<> UniversalClient::exchange(QString operationID, QString path, QList<AcceptHeaderEntry> accept,
                                        std::function<QByteArray()> writeBody,
                                        std::function<void(const HTTPExchange &)> readReply) const
{
    // Reads the client only before its first suspension: `sendThrough` holds the shared state from then
    // on, and everything after works on what this frame holds.
    ClientError::Context context{operationID, std::nullopt, std::nullopt, serverURL(), std::nullopt, std::nullopt};
    std::optional<HTTPBody> body;
    try {
        context.request = buildRequest(path, accept);
        body = HTTPBody(writeBody());
        context.requestBody = body;
    } catch (...) {
        ClientError::rethrowWrapped(std::current_exception(), context, QStringLiteral("Unknown"));
    }
    const HTTPExchange exchange = co_await sendThrough(m_state, 0, *context.request, body, serverURL(), operationID);
    context.response = exchange.response;
    context.responseBody = exchange.body;
    try {
        if (!exchange.body || exchange.body->size() <= decodedOnTheSpot) {
            readReply(exchange);
        } else {
            auto decoding = decodeInThreadPool([&readReply, &exchange] { readReply(exchange); });
            co_await std::move(decoding);
        }
    } catch (...) {
        ClientError::rethrowWrapped(std::current_exception(), context, QStringLiteral("Unknown"));
    }
}

QCoro::Task<> UniversalClient::decodeInThreadPool(std::function<void()> decode)
{
    return resultOf(inThreadPool(std::move(decode)));
}

const QByteArray &UniversalClient::jsonBody(const HTTPExchange &exchange)
{
    // No content type, a wildcard or application/json in any letter case reads as JSON.
    if (const auto header = exchange.response.headerFields.value("Content-Type")) {
        if (const auto media = parseMediaType(*header)) {
            const auto &[type, subtype] = *media;
            const bool wildcard = subtype == u'*';
            const bool json = type.compare(u"application", Qt::CaseInsensitive) == 0
                && subtype.compare(u"json", Qt::CaseInsensitive) == 0;
            if (!wildcard && !json)
                throw UnexpectedContentType(QStringLiteral("application/json"), type + u'/' + subtype);
        }
    }
    if (!exchange.body)
        throw MissingRequiredResponseBody();
    return exchange.body->bytes();
}

} // namespace KeldoraAPI
