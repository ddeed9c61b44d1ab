#pragma once

#include "KeldoraAPI/Runtime/ClientTransport.h"

namespace KeldoraKit {

// The outermost middleware of the API client: gives every call of an operation that changes data a
// new idempotency key, unless the request carries one already (which must be a valid key: one that
// cannot travel whole is refused before sending). Everything further in (the second
// try after a renewed session, the offline queue, a resend by the network layer) sends the request
// with that same key, so the server carries the write out once.
class WriteKeyMiddleware final : public KeldoraAPI::ClientMiddleware {
public:
    QCoro::Task<KeldoraAPI::HTTPExchange> intercept(KeldoraAPI::HTTPRequest request,
                                                    std::optional<KeldoraAPI::HTTPBody> body, QUrl baseURL,
                                                    QString operationID, Next next) override;
};

} // namespace KeldoraKit
