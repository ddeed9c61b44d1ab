#pragma once

#include "Desktop/DesktopHost.h"

#include <QObject>

#include <memory>

class QDBusConnection;

namespace Keldora::Desktop {

class SearchIndexRefresh;

// The program on the session bus under its application id: the application interface with the
// desktop entry's actions, the actions and queries for the desktop and its assistants, and the two
// search providers. Everything that reads the studio's data waits for a signed-in session, so nothing
// is given out before sign-in. Only the running program publishes it.
class DesktopService : public QObject {
    Q_OBJECT

public:
    static inline const QString serviceName = QStringLiteral("de.keldora.Keldora");

    DesktopService(AppModel &model, std::function<void()> bringToFront, std::function<void(const QUrl &)> openUrl,
                   SearchIndexFile index = SearchIndexFile(), QObject *parent = nullptr);
    ~DesktopService() override;

    // Registers the objects on `connection` and, when asked, the service name; false when either fails.
    bool publish(QDBusConnection connection, bool claimName = true);

    const DesktopHost &host() const { return m_host; }
    SearchIndexRefresh &indexRefresh() { return *m_refresh; }

private:
    DesktopHost m_host;
    SearchIndexRefresh *m_refresh;
};

} // namespace Keldora::Desktop
