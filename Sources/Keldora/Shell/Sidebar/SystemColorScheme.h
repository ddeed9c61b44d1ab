#pragma once

#include <QDBusConnection>
#include <QObject>

namespace Keldora {

class PortalSetting;

// The desktop's colour scheme as the settings portal tells it (namespace
// "org.freedesktop.appearance", key "color-scheme": 1 prefers dark, 2 prefers light, 0 has no
// preference). Without a session bus, or while no portal has answered, it counts as light.
class SystemColorScheme : public QObject {
    Q_OBJECT

public:
    // Watches the portal on `bus`.
    explicit SystemColorScheme(const QDBusConnection &bus, QObject *parent = nullptr);
    // The process's one watcher on the session bus, started on first use.
    static SystemColorScheme &shared();

    bool prefersDark() const { return m_prefersDark; }

Q_SIGNALS:
    void changed();

private:
    void take();

    PortalSetting *m_setting;
    bool m_prefersDark = false;
};

} // namespace Keldora
