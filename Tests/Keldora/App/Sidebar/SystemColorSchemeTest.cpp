// Following the desktop's colour scheme through the settings portal, on a private session bus
// where the test itself plays the portal.
#include "App/Sidebar/Appearance.h"
#include "App/Sidebar/SystemColorScheme.h"
#include "UI/Color.h"

#include <QApplication>
#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

using namespace Keldora;

namespace {

const QString portalService = QStringLiteral("org.freedesktop.portal.Desktop");
const QString portalPath = QStringLiteral("/org/freedesktop/portal/desktop");
const QString settingsInterface = QStringLiteral("org.freedesktop.portal.Settings");

// The settings portal as the desktop offers it: Read wraps the value in a second variant.
class FakePortal : public QObject {
    Q_OBJECT
    Q_CLASSINFO("D-Bus Interface", "org.freedesktop.portal.Settings")

public:
    uint scheme = 1;

public Q_SLOTS:
    QDBusVariant Read(const QString &group, const QString &key)
    {
        EXPECT_EQ(group, QStringLiteral("org.freedesktop.appearance"));
        EXPECT_EQ(key, QStringLiteral("color-scheme"));
        return QDBusVariant(QVariant::fromValue(QDBusVariant(scheme)));
    }
};

// A connection of its own that owns the portal's name while it lives.
class PortalOnTheBus {
public:
    PortalOnTheBus()
        : m_bus(QDBusConnection::connectToBus(QDBusConnection::SessionBus, QStringLiteral("fake-portal")))
    {
        registered = m_bus.registerObject(portalPath, &portal, QDBusConnection::ExportAllSlots)
            && m_bus.registerService(portalService);
    }
    ~PortalOnTheBus()
    {
        m_bus.unregisterService(portalService);
        m_bus.unregisterObject(portalPath);
        QDBusConnection::disconnectFromBus(QStringLiteral("fake-portal"));
    }

    void announce(uint scheme)
    {
        portal.scheme = scheme;
        QDBusMessage signal = QDBusMessage::createSignal(portalPath, settingsInterface, QStringLiteral("SettingChanged"));
        signal << QStringLiteral("org.freedesktop.appearance") << QStringLiteral("color-scheme")
               << QVariant::fromValue(QDBusVariant(scheme));
        m_bus.send(signal);
    }

    FakePortal portal;
    bool registered = false;

private:
    QDBusConnection m_bus;
};

bool paletteIsDark()
{
    return UI::Color::appearanceOf(QApplication::palette()) == UI::Color::Appearance::dark;
}

// First in this program, before any portal is on the bus: "system" means light.
TEST(SystemAppearance, WithoutPortalIsLight)
{
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    QSettings().setValue(QStringLiteral("appearance"), QStringLiteral("dark"));
    Appearance::applyStored();
    EXPECT_TRUE(paletteIsDark());
    Appearance::store(QStringLiteral("system")); // back from dark at once
    QTest::qWait(200);
    EXPECT_FALSE(SystemColorScheme::shared().prefersDark());
    EXPECT_FALSE(paletteIsDark());
}

TEST(SystemAppearance, ReadsThePortalAndFollowsItsChanges)
{
    PortalOnTheBus bus;
    ASSERT_TRUE(bus.registered);
    SystemColorScheme scheme(QDBusConnection::sessionBus());
    ASSERT_TRUE(QTest::qWaitFor([&scheme] { return scheme.prefersDark(); }, 5'000));

    bus.announce(2);
    ASSERT_TRUE(QTest::qWaitFor([&scheme] { return !scheme.prefersDark(); }, 5'000));

    // The application's palette follows while the choice is "system", and not while it is forced.
    QSettings().setValue(QStringLiteral("appearance"), QStringLiteral("system"));
    Appearance::applyStored();
    bus.announce(1);
    ASSERT_TRUE(QTest::qWaitFor(paletteIsDark, 5'000));
    Appearance::store(QStringLiteral("light"));
    EXPECT_FALSE(paletteIsDark());
    bus.announce(2);
    bus.announce(1);
    QTest::qWait(200);
    EXPECT_FALSE(paletteIsDark());
    Appearance::store(QStringLiteral("system"));
    EXPECT_TRUE(paletteIsDark());
}

} // namespace

#include "SystemColorSchemeTest.moc"
