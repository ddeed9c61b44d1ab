#include "OfflineMiddleware.h"

#include "IdempotencyKey.h"
#include "Models.h"
#include "OfflinePolicy.h"

#include "KeldoraAPI/Runtime/ResumeContext.h"
#include "KeldoraAPI/Runtime/RuntimeErrors.h"

namespace KeldoraKit {

using KeldoraAPI::HTTPBody;
using KeldoraAPI::HTTPExchange;
using KeldoraAPI::HTTPRequest;

OfflineMiddleware::OfflineMiddleware(OfflineStore &store, ConnectivityStatus &status, Mode mode)
    : m_store(&store)
    , m_status(&status)
    , m_mode(mode)
{
}

HTTPExchange OfflineMiddleware::syntheticReply(QByteArray body)
{
    HTTPExchange exchange{{200, {}}, HTTPBody(std::move(body))};
    exchange.response.headerFields.set("Content-Type", "application/json");
    return exchange;
}

HTTPExchange OfflineMiddleware::answerFromCache(const QString &operationID,
                                                const std::optional<QByteArray> &request) const
{
    if (OfflinePolicy::isQuery(operationID)) {
        if (std::optional<QByteArray> hit = m_store->cached(operationID, request))
            return syntheticReply(std::move(*hit));
    }
    throw OfflineCacheMiss();
}

QCoro::Task<HTTPExchange> OfflineMiddleware::intercept(HTTPRequest request, std::optional<HTTPBody> body, QUrl baseURL,
                                                       QString operationID, Next next)
{
    const std::optional<QByteArray> requestBytes = body ? std::optional(body->bytes()) : std::nullopt;
    // Cache only: nothing is sent and nothing reported.
    if (m_mode == Mode::cacheOnly)
        co_return answerFromCache(operationID, requestBytes);

    const bool query = OfflinePolicy::isQuery(operationID);
    // A reply or a queued write of a request sent before the store was emptied (signed out, another
    // account) belongs to the data that went with it.
    const quint64 clears = m_store->clears();

    std::optional<HTTPExchange> exchange;
    std::exception_ptr failure;
    bool networkFailure = false;
    try {
        exchange = co_await next(request, body, baseURL);
    } catch (const KeldoraAPI::ClientError &error) {
        // The usual form of a failure further in; testing its cause directly saves a rethrow.
        failure = std::current_exception();
        networkFailure = OfflinePolicy::isNetworkError(error.underlyingError());
    } catch (...) {
        failure = std::current_exception();
        networkFailure = OfflinePolicy::isNetworkError(failure);
    }

    // A read by its operation and request, as the status tells one unanswered from the others.
    const QString read =
        query ? operationID + u'\n' + QString::fromUtf8(requestBytes.value_or(QByteArray())) : QString();
    if (exchange) {
        if (m_status) {
            m_status->reportOnline();
            if (query)
                m_status->reportReadAnswered(read);
        }
        const int status = exchange->response.status;
        if (query && status >= 200 && status <= 299 && exchange->body && exchange->body->size() <= maxCachedReply
            && m_store->clears() == clears)
            m_store->store(operationID, requestBytes, exchange->body->bytes());
        co_return std::move(*exchange);
    }

    // Error replies, an expired session, decoding failures: the server was reached, so on they go.
    if (!networkFailure)
        std::rethrow_exception(failure);
    if (m_status) {
        if (query)
            m_status->reportReadUnanswered(read, KeldoraAPI::ResumeContext::current());
        m_status->reportOffline();
    }
    if (query) {
        if (std::optional<QByteArray> hit = m_store->cached(operationID, requestBytes))
            co_return syntheticReply(std::move(*hit));
    } else if (OfflinePolicy::isQueueable(operationID) && requestBytes && m_store->clears() == clears) {
        m_store->enqueue(operationID, request.path, *requestBytes,
                         request.headerFields.value(IdempotencyKey::header).value_or(QByteArray()));
        HTTPExchange queued = syntheticReply(QByteArrayLiteral(R"({"result":{}})"));
        queued.response.headerFields.set(queuedHeader, "1");
        co_return queued;
    }
    throw APIError::unwrap(failure).value_or(APIError::offline());
}

} // namespace KeldoraKit
