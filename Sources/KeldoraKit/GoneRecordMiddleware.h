#pragma once

#include "GoneRecords.h"

#include "KeldoraAPI/Runtime/ClientTransport.h"

#include <functional>

namespace KeldoraKit {

// Tells `onGone` of the records each answer shows gone (`goneBy`): a 404 on a call naming a record, an
// accepted deletion. Innermost, beside the transport, it sees only what the server answered, never an
// answer of the offline layer.
class GoneRecordMiddleware final : public KeldoraAPI::ClientMiddleware {
public:
    using OnGone = std::function<void(const QList<RecordRef> &records)>;

    explicit GoneRecordMiddleware(OnGone onGone);

    QCoro::Task<KeldoraAPI::HTTPExchange> intercept(KeldoraAPI::HTTPRequest request,
                                                    std::optional<KeldoraAPI::HTTPBody> body, QUrl baseURL,
                                                    QString operationID, Next next) override;

private:
    OnGone m_onGone;
};

} // namespace KeldoraKit
