#pragma once

// An application model signed in to a stand-in server with demo data (as jonas@studio-lichtblick.de
// unless another demo account without a second factor is named), for tests of views that load from
// the server.
#include "ModelParts.h"
#include "Support/Await.h"
#include "Support/StandInServer.h"

#include <QTest>

namespace KeldoraTest {

class SignedInModel {
public:
    explicit SignedInModel(const QString &email = StandInServer::demoAdmin)
    {
        const QUrl apiBase = m_server.apiBase();
        const auto tokens = std::make_shared<KeldoraKit::MemoryTokenStore>();
        await(m_parts.authClient(apiBase, tokens)->login(email, StandInServer::demoPassword));
        m_model = m_parts.model(apiBase, m_parts.authClient(apiBase, tokens));
        // Signed in, with the start-up replay's reload behind it.
        signedIn = QTest::qWaitFor(
            [this] { return m_model->status() == Keldora::AppModel::Status::signedIn && m_model->refreshToken() > 0; },
            10'000);
    }

    bool signedIn = false;

    StandInServer &server() { return m_server; }
    ModelParts &parts() { return m_parts; }
    Keldora::AppModel &operator*() { return *m_model; }
    Keldora::AppModel *operator->() { return m_model.get(); }

private:
    StandInServer m_server;
    ModelParts m_parts;
    std::unique_ptr<Keldora::AppModel> m_model;
};

} // namespace KeldoraTest
