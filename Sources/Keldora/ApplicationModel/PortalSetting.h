#pragma once

#include <QDBusConnection>
#include <QObject>
#include <QVariant>

class QDBusVariant;

namespace Keldora {

// One setting of the desktop's settings portal (org.freedesktop.portal.Settings, a group and a
// key): asked when it starts and whenever a portal appears on the bus, then followed through the
// portal's SettingChanged signal. Without a session bus, or while no portal has answered, its value
// is invalid.
class PortalSetting : public QObject {
    Q_OBJECT

public:
    PortalSetting(const QDBusConnection &bus, QString group, QString key, QObject *parent = nullptr);

    const QVariant &value() const { return m_value; }

Q_SIGNALS:
    void changed();

private Q_SLOTS:
    void settingChanged(const QString &group, const QString &key, const QDBusVariant &value);

private:
    void ask();
    void take(const QVariant &value);

    QDBusConnection m_bus;
    QString m_group;
    QString m_key;
    QVariant m_value;
};

} // namespace Keldora
