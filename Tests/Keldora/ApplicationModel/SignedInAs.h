#pragma once

// An application model signed in as one of the demo's people to a stand-in server that a test
// started: a second client beside a test's own model, or a person other than the demo admin.
#include "ModelParts.h"
#include "Support/Await.h"
#include "Support/StandInServer.h"

#include "ApplicationModel/AppModel.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/Models.h"
#include "KeldoraKit/TokenStore.h"

#include <QTest>

#include <memory>

namespace KeldoraTest {

// Signs a session client in as `email`: with the demo owner's app code, or the code mailed to the
// member; to the server's API base or to `apiBase` (a proxy's in front of it).
inline std::shared_ptr<KeldoraKit::AuthClient> signedInClient(ModelParts &parts, StandInServer &server,
                                                              const QString &email, const QString &password,
                                                              const QUrl &apiBase = {})
{
    auto auth = parts.authClient(apiBase.isEmpty() ? server.apiBase() : apiBase,
                                 std::make_shared<KeldoraKit::MemoryTokenStore>());
    const KeldoraKit::LoginResult result = await(auth->login(email, password));
    if (const auto *pending = std::get_if<KeldoraKit::MfaRequired>(&result)) {
        const QString code = pending->factor == u"totp" ? server.demoTotpCode() : server.mailedCode();
        await(auth->verifyMfa(pending->challenge, code));
    }
    return auth;
}

// An application model signed in to `server` as one of its people.
class SignedInAs {
public:
    SignedInAs(StandInServer &server, const QString &email, const QString &password = StandInServer::demoPassword,
               const QUrl &apiBase = {})
    {
        m_model = m_parts.model(apiBase.isEmpty() ? server.apiBase() : apiBase,
                                signedInClient(m_parts, server, email, password, apiBase));
        signedIn = QTest::qWaitFor(
            [this] { return m_model->status() == Keldora::AppModel::Status::signedIn && m_model->changeCount() > 0; },
            10'000);
    }

    bool signedIn = false;
    ModelParts &parts() { return m_parts; }
    Keldora::AppModel &operator*() { return *m_model; }
    Keldora::AppModel *operator->() { return m_model.get(); }

private:
    ModelParts m_parts;
    std::unique_ptr<Keldora::AppModel> m_model;
};

} // namespace KeldoraTest
