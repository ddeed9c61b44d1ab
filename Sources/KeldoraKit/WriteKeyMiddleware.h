#pragma once

#include "KeldoraAPI/Runtime/ClientTransport.h"

#include <memory>

namespace KeldoraKit {

class WriteKeys;

// The outermost middleware of the API client: gives every call of an operation that changes data the
// idempotency key of its user action (`WriteKeys`: the key of the same write that failed before, else
// a new one), unless the request carries one already (which must be a valid key: one that cannot
// travel whole is refused before sending). Everything further in (the second try after a renewed
// session, the offline queue, a resend by the network layer) sends the request with that same key,
// so the server carries the write out once.
class WriteKeyMiddleware final : public KeldoraAPI::ClientMiddleware {
public:
    explicit WriteKeyMiddleware(std::shared_ptr<WriteKeys> keys);

    QCoro::Task<KeldoraAPI::HTTPExchange> intercept(KeldoraAPI::HTTPRequest request,
                                                    std::optional<KeldoraAPI::HTTPBody> body, QUrl baseURL,
                                                    QString operationID, Next next) override;

private:
    std::shared_ptr<WriteKeys> m_keys;
};

} // namespace KeldoraKit
