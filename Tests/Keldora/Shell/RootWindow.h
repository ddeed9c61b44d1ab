/*
 * Puts a real main window on top of a model that the test owns, and fetches a refresh token
 * without touching that model. A test hands the token from storedSession to RootWindow in a token
 * store; the constructor builds the model and shows the window, and shows() then runs the event
 * loop until the root view reaches a screen.
 */
#pragma once

// A shown main window over an application model of its own, and a session signed in apart from it.
#include "Keldora/ApplicationModel/ModelParts.h"
#include "Support/Await.h"
#include "Support/StandInServer.h"

#include "ApplicationModel/AppModel.h"
#include "ApplicationModel/AppUpdater.h"
#include "ApplicationModel/MinimumVersion.h"
#include "Auth/BrowserSignIn.h"
#include "Shell/MainWindow.h"
#include "Shell/RootView.h"

#include "KeldoraKit/AuthClient.h"
#include "KeldoraKit/HttpSend.h"
#include "KeldoraKit/TokenStore.h"

#include <QNetworkAccessManager>
#include <QTest>

#include <memory>

namespace KeldoraTest {

class RootWindow {
public:
    RootWindow(const QUrl &apiBase, std::shared_ptr<KeldoraKit::TokenStore> tokens)
        : m_model(m_parts.model(apiBase, m_parts.authClient(apiBase, std::move(tokens))))
    {
        m_window.show();
    }

    Keldora::AppModel &model() { return *m_model; }
    Keldora::MainWindow &window() { return m_window; }
    Keldora::RootView *root() const { return qobject_cast<Keldora::RootView *>(m_window.centralWidget()); }
    bool shows(Keldora::RootScreen screen) const
    {
        return QTest::qWaitFor([&] { return root()->screen() == screen; }, 10'000);
    }

private:
    // The order of the members matters: the window points at the four above it, and they draw on
    // m_parts, so the window has to go first and m_parts last.
    ModelParts m_parts;
    std::unique_ptr<Keldora::AppModel> m_model;
    Keldora::MinimumVersion m_minimumVersion{&m_parts.network()};
    Keldora::AppUpdater m_updater{&m_parts.network(), QUrl(), {}};
    Keldora::BrowserSignIn m_browser;
    Keldora::MainWindow m_window{m_model.get(), &m_minimumVersion, &m_updater, &m_browser};
};

// Signs the demo user with `email` in and returns the refresh token of that session.
inline QString storedSession(const StandInServer &server, const QString &email)
{
    const auto tokens = std::make_shared<KeldoraKit::MemoryTokenStore>();
    QNetworkAccessManager network;
    // Client and function share the store, so the token that login saves can be read back below.
    await(std::make_shared<KeldoraKit::AuthClient>(server.apiBase(), tokens, KeldoraKit::DeviceInfo::current(),
                                                   KeldoraKit::networkSend(&network))
              ->login(email, StandInServer::demoPassword));
    return await(tokens->load()).value_or(QString());
}

} // namespace KeldoraTest
