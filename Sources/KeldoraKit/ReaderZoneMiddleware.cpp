#include "ReaderZoneMiddleware.h"

#include <QTimeZone>

namespace KeldoraKit {

QCoro::Task<KeldoraAPI::HTTPExchange> ReaderZoneMiddleware::intercept(KeldoraAPI::HTTPRequest request,
                                                                      std::optional<KeldoraAPI::HTTPBody> body,
                                                                      QUrl baseURL, QString, Next next)
{
    request.headerFields.set(header, QTimeZone::systemTimeZoneId());
    auto sending = next(std::move(request), std::move(body), std::move(baseURL));
    co_return co_await std::move(sending);
}

} // namespace KeldoraKit
