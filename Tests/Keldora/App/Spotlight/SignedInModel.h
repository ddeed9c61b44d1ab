/*
 * Logs in with one client and starts the model on a second one that shares only the token store,
 * so the model has to restore the session by itself. The constructor blocks until that has
 * happened or ten seconds have passed.
 */
#pragma once

// An application model signed in to a stand-in server as its studio's owner, through a session
// stored before it starts.
#include "Support/Await.h"
#include "Support/StandInServer.h"

#include "App/AppModel.h"
#include "App/SpotlightIndex.h"

#include "KeldoraKit/TokenStore.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace KeldoraTest {

class SignedInModel {
public:
    // The server is not kept here, yet the model goes on using its address, so it should outlive
    // this object.
    explicit SignedInModel(const StandInServer &server)
    {
        const auto tokens = std::make_shared<KeldoraKit::MemoryTokenStore>();
        const auto send = KeldoraKit::networkSend(&m_network);
        const auto device = KeldoraKit::DeviceInfo::current();
        const auto signIn = std::make_shared<KeldoraKit::AuthClient>(server.apiBase(), tokens, device, send);
        await(signIn->login(QStringLiteral("jonas@studio-lichtblick.de"), StandInServer::demoPassword));
        const auto auth = std::make_shared<KeldoraKit::AuthClient>(server.apiBase(), tokens, device, send);
        m_model = std::make_unique<Keldora::AppModel>(Keldora::AppModel::Services{
            auth, &m_network, server.apiBase(), &m_store, &m_connectivity, &m_spotlight, std::make_unique<QuietPath>()});
        signedIn = QTest::qWaitFor([this] { return m_model->status() == Keldora::AppModel::Status::signedIn; }, 10'000);
    }

    // False after a timeout, which raises nothing: check it before using the model.
    bool signedIn = false;

    Keldora::AppModel &operator*() { return *m_model; }
    Keldora::AppModel *operator->() { return m_model.get(); }

private:
    class QuietPath final : public KeldoraKit::NetworkPathMonitor {
    public:
        // Drops the callback, so no path change is ever reported.
        void start(Update) override {}
    };

    QNetworkAccessManager m_network;
    QTemporaryDir m_folder;
    KeldoraKit::ConnectivityStatus m_connectivity;
    // Takes the folder's path and the connectivity's address, so both are declared above it.
    KeldoraKit::OfflineStore m_store{m_folder.path(), &m_connectivity};
    Keldora::SpotlightIndex m_spotlight;
    // Declared last to be destroyed first, as it was given pointers to the members above.
    std::unique_ptr<Keldora::AppModel> m_model;
};

} // namespace KeldoraTest
