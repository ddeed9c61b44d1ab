#pragma once

#include "Screens/Admin/DeletionRequest.h"
#include "Screens/Admin/TenantDetailTexts.h"

#include "KeldoraAPI/Schemas/AdminStats.h"
#include "KeldoraAPI/Schemas/AdminTenant.h"
#include "KeldoraAPI/Schemas/PlatformBanner.h"

#include <QCoroTask>
#include <QList>
#include <QUrl>

#include <memory>

class Client;

namespace KeldoraKit {
class AuthClient;
}

namespace Keldora {

struct BannerDraft;

// The console's calls of the service. Each result is read from the reply's success case; any other
// reply, a refusal or a failed connection throws.
namespace AdminCalls {

// The platform's figures and every workspace, read side by side.
struct Tenants {
    Components::Schemas::AdminStats stats;
    QList<Components::Schemas::AdminTenant> tenants;
};
QCoro::Task<Tenants> tenants(Client &api);
QCoro::Task<> createTenant(Client &api, QString companyName, QString ownerName, QString ownerEmail);

// A workspace's users, sign-ins, audit and error rows, read side by side; the first failure in that
// order is the load's.
QCoro::Task<TenantDetailData> tenantDetail(Client &api, qint64 tenantId);
QCoro::Task<> renameTenant(Client &api, qint64 tenantId, QString name, QString slug);
QCoro::Task<> setTenantStatus(Client &api, qint64 tenantId, QString status);
QCoro::Task<> sendPasswordReset(Client &api, qint64 userId);
QCoro::Task<> deleteTenant(Client &api, qint64 tenantId);
// The one-time address of a page of the web application for the signed-in user.
QCoro::Task<QUrl> handoffAddress(Client &api, QString path);

// The deletion requests go straight to the server through the session client (`base` is the API
// base), never through the offline cache. A completion the server answers with ok false fails with
// the server's text.
QCoro::Task<QList<DeletionRequest>> deletionRequests(std::shared_ptr<KeldoraKit::AuthClient> auth, QUrl base);
QCoro::Task<> completeDeletionRequest(std::shared_ptr<KeldoraKit::AuthClient> auth, QUrl base, qint64 id);

QCoro::Task<QList<Components::Schemas::LogRow>> logs(Client &api, QString kind);

QCoro::Task<QList<Components::Schemas::PlatformBanner>> banners(Client &api);
QCoro::Task<> setBannerActive(Client &api, qint64 id, bool active);
QCoro::Task<> deleteBanner(Client &api, qint64 id);
QCoro::Task<> saveBanner(Client &api, BannerDraft draft);

} // namespace AdminCalls

} // namespace Keldora
