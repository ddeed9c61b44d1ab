#include "WriteKeyMiddleware.h"

#include "IdempotencyKey.h"

namespace KeldoraKit {

QCoro::Task<KeldoraAPI::HTTPExchange> WriteKeyMiddleware::intercept(KeldoraAPI::HTTPRequest request,
                                                                    std::optional<KeldoraAPI::HTTPBody> body,
                                                                    QUrl baseURL, QString operationID, Next next)
{
    if (IdempotencyKey::isCarriedBy(operationID)) {
        const std::optional<QByteArray> carried = request.headerFields.value(IdempotencyKey::header);
        request.headerFields.set(IdempotencyKey::header,
                                 carried ? IdempotencyKey::checked(*carried) : IdempotencyKey::make());
    }
    auto sending = next(std::move(request), std::move(body), std::move(baseURL));
    co_return co_await std::move(sending);
}

} // namespace KeldoraKit
