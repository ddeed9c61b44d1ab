#include "APIClientFactory.h"

#include "AuthMiddleware.h"
#include "ReaderZoneMiddleware.h"
#include "WriteKeyMiddleware.h"

#include "KeldoraAPI/Runtime/NetworkTransport.h"

namespace KeldoraKit::APIClientFactory {

KeldoraAPI::Configuration configuration()
{
    return {};
}

Client make(std::shared_ptr<AuthClient> auth, QUrl server, QNetworkAccessManager *network, OfflineMiddleware::Mode mode,
            OfflineStore &store, ConnectivityStatus &status, GoneRecordMiddleware::OnGone onGone)
{
    std::shared_ptr<WriteKeys> keys = auth->writeKeys();
    QList<std::shared_ptr<KeldoraAPI::ClientMiddleware>> middlewares{
        std::make_shared<WriteKeyMiddleware>(std::move(keys)), std::make_shared<ReaderZoneMiddleware>(),
        std::make_shared<OfflineMiddleware>(store, status, mode), std::make_shared<AuthMiddleware>(std::move(auth))};
    if (onGone)
        middlewares.append(std::make_shared<GoneRecordMiddleware>(std::move(onGone)));
    return Client(std::move(server), configuration(), std::make_shared<KeldoraAPI::NetworkTransport>(network),
                  std::move(middlewares));
}

Client make(std::shared_ptr<KeldoraAPI::ClientTransport> transport, QUrl server)
{
    return Client(std::move(server), configuration(), std::move(transport), {});
}

} // namespace KeldoraKit::APIClientFactory
