#pragma once

#include "KeldoraAPI/Runtime/ClientTransport.h"

namespace KeldoraKit {

// Names the user's zone (the system's, by its IANA id) on every call in the header "X-Time-Zone", so
// that what the server counts by the day (today's appointments, a checklist's due days) is the user's.
class ReaderZoneMiddleware final : public KeldoraAPI::ClientMiddleware {
public:
    static constexpr char header[] = "X-Time-Zone";

    QCoro::Task<KeldoraAPI::HTTPExchange> intercept(KeldoraAPI::HTTPRequest request,
                                                    std::optional<KeldoraAPI::HTTPBody> body, QUrl baseURL,
                                                    QString operationID, Next next) override;
};

} // namespace KeldoraKit
