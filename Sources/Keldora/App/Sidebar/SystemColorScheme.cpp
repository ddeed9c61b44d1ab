/*
 * Reads the desktop's colour scheme over D-Bus without blocking and reduces it to one flag, dark
 * or not. The constructor and every later registration of the portal lead to `ask`, which
 * subscribes to changes and requests the current value. The reply and the change signals both end
 * in `take`, which emits `changed` when the flag flips.
 */
#include "SystemColorScheme.h"

#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

namespace Keldora {

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");
const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");
constexpr uint prefersDarkValue = 1;

// The portal's Read wraps the value in one variant more than its ReadOne; take either.
QVariant unwrapped(QVariant value)
{
    // Peels one layer per turn: variant(variant(1)) and variant(1) both end as 1, and a plain
    // value passes through.
    while (value.canConvert<QDBusVariant>() && value.userType() == qMetaTypeId<QDBusVariant>())
        value = qvariant_cast<QDBusVariant>(value).variant();
    return value;
}

} // namespace

SystemColorScheme::SystemColorScheme(const QDBusConnection &bus, QObject *parent)
    : QObject(parent)
    , m_bus(bus)
{
    // Without a bus the flag keeps its initial false and nothing is watched.
    if (!m_bus.isConnected())
        return;
    // A portal that starts later is asked then.
    auto *watcher = new QDBusServiceWatcher(portalService, m_bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, &SystemColorScheme::ask);
    ask();
}

void SystemColorScheme::ask()
{
    // The signal is bound to the portal's owner of the moment; bind it again for a new one.
    m_bus.disconnect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                     SLOT(settingChanged(QString, QString, QDBusVariant)));
    // Subscribed before the read goes out, so a change between the two is not missed.
    m_bus.connect(portalService, portalPath, settingsInterface, QStringLiteral("SettingChanged"), this,
                  SLOT(settingChanged(QString, QString, QDBusVariant)));
    QDBusMessage read = QDBusMessage::createMethodCall(portalService, portalPath, settingsInterface, QStringLiteral("Read"));
    read << appearanceGroup << colorSchemeKey;
    auto *call = new QDBusPendingCallWatcher(m_bus.asyncCall(read), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this](QDBusPendingCallWatcher *finished) {
        const QDBusPendingReply<QDBusVariant> reply = *finished;
        // An error, for instance because no portal runs, leaves the last known scheme in place.
        if (!reply.isError())
            take(reply.value().variant());
        finished->deleteLater();
    });
}

SystemColorScheme &SystemColorScheme::shared()
{
    // The application object owns the watcher, so it has to exist before the first call.
    static SystemColorScheme *scheme = new SystemColorScheme(QDBusConnection::sessionBus(), qApp);
    return *scheme;
}

void SystemColorScheme::settingChanged(const QString &group, const QString &key, const QDBusVariant &value)
{
    // The signal reports changes of other settings too; they are dropped here.
    if (group == appearanceGroup && key == colorSchemeKey)
        take(value.variant());
}

void SystemColorScheme::take(const QVariant &value)
{
    const QVariant scheme = unwrapped(value);
    bool isNumber = false;
    const uint number = scheme.toUInt(&isNumber);
    // 1 gives dark; 0, 2 and a value that is not a number give light.
    const bool dark = isNumber && number == prefersDarkValue;
    if (dark == m_prefersDark)
        return;
    m_prefersDark = dark;
    Q_EMIT changed();
}

} // namespace Keldora
