#pragma once

#include <QDBusConnection>
#include <QObject>

class QDBusVariant;

namespace Keldora {

// The desktop's colour scheme as the settings portal tells it (org.freedesktop.portal.Settings,
// namespace "org.freedesktop.appearance", key "color-scheme": 1 prefers dark, 2 prefers light,
// 0 has no preference). It asks when it starts and whenever a portal appears on the bus, and follows
// the portal's SettingChanged signal. Without a session bus, or while no portal has answered, it
// counts as light.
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

private Q_SLOTS:
    void settingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void ask();
    void take(const QVariant &value);

    QDBusConnection m_bus;
    bool m_prefersDark = false;
};

} // namespace Keldora
