#pragma once

// An application model over a server that cannot be reached, for tests of what the window makes of
// the model's state: the tests set the status and the navigation themselves.
#include "App/AppModel.h"
#include "App/SpotlightIndex.h"

#include "KeldoraKit/TokenStore.h"

#include <QNetworkAccessManager>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace KeldoraTest {

class OfflineModel {
public:
    OfflineModel()
    {
        // Port 9 (discard) is closed on loopback: every call fails at once.
        const QUrl apiBase(QStringLiteral("http://127.0.0.1:9/api/v1"));
        const auto auth = std::make_shared<KeldoraKit::AuthClient>(
            apiBase, std::make_shared<KeldoraKit::MemoryTokenStore>(), KeldoraKit::DeviceInfo::current(),
            KeldoraKit::networkSend(&m_network));
        m_model = std::make_unique<Keldora::AppModel>(Keldora::AppModel::Services{
            auth, &m_network, apiBase, &m_store, &m_connectivity, &m_spotlight, std::make_unique<QuietPath>()});
        settled = QTest::qWaitFor([this] { return m_model->status() != Keldora::AppModel::Status::loading; }, 10'000);
    }

    // Whether the start-up restore has come to an end (offline, with nothing stored).
    bool settled = false;

    Keldora::AppModel &operator*() { return *m_model; }
    Keldora::AppModel *operator->() { return m_model.get(); }

private:
    class QuietPath final : public KeldoraKit::NetworkPathMonitor {
    public:
        void start(Update) override {}
    };

    QNetworkAccessManager m_network;
    QTemporaryDir m_folder;
    KeldoraKit::ConnectivityStatus m_connectivity;
    KeldoraKit::OfflineStore m_store{m_folder.path(), &m_connectivity};
    Keldora::SpotlightIndex m_spotlight;
    std::unique_ptr<Keldora::AppModel> m_model;
};

} // namespace KeldoraTest
