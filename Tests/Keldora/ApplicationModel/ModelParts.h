#pragma once

// What an application model of a widget test is built over: one network access manager that counts
// what it sends, a private offline folder and store, a connectivity state and search index of its
// own, and a network path that never changes.
#include "Support/CountingNetwork.h"

#include "ApplicationModel/AppModel.h"
#include "ApplicationModel/SpotlightIndex.h"

#include "KeldoraKit/ConnectivityStatus.h"
#include "KeldoraKit/OfflineStore.h"
#include "KeldoraKit/TokenStore.h"

#include <QTemporaryDir>

#include <memory>

namespace KeldoraTest {

class ModelParts {
public:
    // A session client over `tokens` that sends through this network.
    std::shared_ptr<KeldoraKit::AuthClient> authClient(const QUrl &apiBase,
                                                       std::shared_ptr<KeldoraKit::TokenStore> tokens)
    {
        return std::make_shared<KeldoraKit::AuthClient>(apiBase, std::move(tokens), KeldoraKit::DeviceInfo::current(),
                                                        KeldoraKit::networkSend(&m_network));
    }
    // Its reloads after a reconnect wait out no pause: every return of the server that a test makes counts
    // as one after a connection that held.
    std::unique_ptr<Keldora::AppModel> model(const QUrl &apiBase, std::shared_ptr<KeldoraKit::AuthClient> auth)
    {
        Keldora::AppModel::Services services{std::move(auth),
                                             &m_network,
                                             apiBase,
                                             &m_store,
                                             &m_connectivity,
                                             &m_spotlight,
                                             std::make_unique<QuietPath>()};
        services.afterPause = [](std::chrono::milliseconds, const std::function<void()> &reload) { reload(); };
        return std::make_unique<Keldora::AppModel>(std::move(services));
    }

    KeldoraKit::OfflineStore &store() { return m_store; }
    KeldoraKit::ConnectivityStatus &connectivity() { return m_connectivity; }
    CountingNetwork &network() { return m_network; }
    Keldora::SpotlightIndex &spotlight() { return m_spotlight; }

private:
    class QuietPath final : public KeldoraKit::NetworkPathMonitor {
    public:
        void start(Update) override {}
    };

    CountingNetwork m_network;
    QTemporaryDir m_folder;
    KeldoraKit::ConnectivityStatus m_connectivity;
    KeldoraKit::OfflineStore m_store{m_folder.path(), &m_connectivity};
    Keldora::SpotlightIndex m_spotlight;
};

} // namespace KeldoraTest
