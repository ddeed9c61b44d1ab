#pragma once

// An application model signed in to a stand-in server with demo data (as jonas@studio-lichtblick.de
// unless another demo account without a second factor is named), for tests of views that load from
// the server; through a holding proxy for tests that decide the order of two replies, or a dropping
// proxy for tests of replies lost on the way.
#include "ModelParts.h"
#include "Support/Await.h"
#include "Support/DroppingProxy.h"
#include "Support/HoldingProxy.h"
#include "Support/StandInServer.h"

#include <QTest>

#include <optional>

namespace KeldoraTest {

class SignedInModel {
public:
    enum class Connection { direct, throughHoldingProxy, throughDroppingProxy };

    explicit SignedInModel(const QString &email = StandInServer::demoAdmin, Connection connection = Connection::direct,
                           const QStringList &serverArguments = {});

    bool signedIn = false;

    StandInServer &server() { return m_server; }
    // Only with Connection::throughHoldingProxy.
    HoldingProxy &proxy() { return *m_proxy; }
    // Only with Connection::throughDroppingProxy.
    DroppingProxy &droppingProxy() { return *m_droppingProxy; }
    ModelParts &parts() { return m_parts; }
    Keldora::AppModel &operator*() { return *m_model; }
    Keldora::AppModel *operator->() { return m_model.get(); }

private:
    StandInServer m_server;
    std::optional<HoldingProxy> m_proxy;
    std::optional<DroppingProxy> m_droppingProxy;
    ModelParts m_parts;
    std::unique_ptr<Keldora::AppModel> m_model;
};

} // namespace KeldoraTest
