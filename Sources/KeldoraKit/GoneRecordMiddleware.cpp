#include "GoneRecordMiddleware.h"

namespace KeldoraKit {

GoneRecordMiddleware::GoneRecordMiddleware(OnGone onGone)
    : m_onGone(std::move(onGone))
{
}

QCoro::Task<KeldoraAPI::HTTPExchange> GoneRecordMiddleware::intercept(KeldoraAPI::HTTPRequest request,
                                                                      std::optional<KeldoraAPI::HTTPBody> body,
                                                                      QUrl baseURL, QString operationID, Next next)
{
    const QByteArray sent = body ? body->bytes() : QByteArray();
    auto sending = next(std::move(request), std::move(body), std::move(baseURL));
    KeldoraAPI::HTTPExchange exchange = co_await std::move(sending);
    const QList<RecordRef> gone =
        goneBy(operationID, sent, exchange.response.status, exchange.body ? exchange.body->bytes() : QByteArray());
    if (!gone.isEmpty() && m_onGone)
        m_onGone(gone);
    co_return exchange;
}

} // namespace KeldoraKit
