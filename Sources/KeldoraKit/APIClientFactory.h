#pragma once

#include "AuthClient.h"
#include "GoneRecordMiddleware.h"
#include "OfflineMiddleware.h"

#include "KeldoraAPI/Client.h"

#include <QUrl>

#include <memory>

class QNetworkAccessManager;

namespace KeldoraKit::APIClientFactory {

// The one configuration of every client: the wire's date form, request bodies with sorted keys.
KeldoraAPI::Configuration configuration();

// The application's client: the write key middleware outermost (every write gets its idempotency
// key before anything else sees it), the offline middleware, the authentication middleware inside
// it, the transport over the process's network access manager. In cacheOnly mode the offline
// middleware answers from the cache alone and nothing is sent: the application keeps a second
// client in that mode for the quick first pass of its screens. Given `onGone`, the records the
// server's answers show gone are told to it (`GoneRecordMiddleware`, innermost).
Client make(std::shared_ptr<AuthClient> auth, QUrl server, QNetworkAccessManager *network,
            OfflineMiddleware::Mode mode = OfflineMiddleware::Mode::network,
            OfflineStore &store = OfflineStore::shared(), ConnectivityStatus &status = ConnectivityStatus::shared(),
            GoneRecordMiddleware::OnGone onGone = {});

// A client over any transport, without middlewares: no cache, no queue, no bearer token.
Client make(std::shared_ptr<KeldoraAPI::ClientTransport> transport, QUrl server);

} // namespace KeldoraKit::APIClientFactory
