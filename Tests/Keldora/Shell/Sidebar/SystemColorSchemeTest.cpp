// Following the desktop's colour scheme through the settings portal, on a private session bus
// where the test itself plays the portal.
#include "Support/FakeSettingsPortal.h"

#include "Shell/Sidebar/Appearance.h"
#include "Shell/Sidebar/SystemColorScheme.h"
#include "UI/Color.h"

#include <QApplication>
#include <QDBusConnection>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

using namespace Keldora;

namespace {

const QString appearanceGroup = QStringLiteral("org.freedesktop.appearance");
const QString colorSchemeKey = QStringLiteral("color-scheme");

bool paletteIsDark()
{
    return UI::Color::appearanceOf(QApplication::palette()) == UI::Color::Appearance::dark;
}

// Without a portal on the bus, "system" means light.
TEST(SystemAppearance, WithoutPortalIsLight)
{
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    SystemColorScheme scheme(QDBusConnection::sessionBus());
    QSettings().setValue(QStringLiteral("appearance"), QStringLiteral("dark"));
    Appearance::applyStored();
    EXPECT_TRUE(paletteIsDark());
    Appearance::store(QStringLiteral("system")); // back from dark at once
    // The watchers take the bus's answer for an absent portal for no preference.
    ASSERT_TRUE(KeldoraTest::FakeSettingsPortal::earlierQuestionsAnswered(QDBusConnection::sessionBus()));
    EXPECT_FALSE(scheme.prefersDark());
    EXPECT_FALSE(SystemColorScheme::shared().prefersDark());
    EXPECT_FALSE(paletteIsDark());
}

// Selected rows' text reads on the selection in either palette.
TEST(SystemAppearance, SelectedTextReadsOnTheSelection)
{
    for (const QString &choice : {QStringLiteral("light"), QStringLiteral("dark")}) {
        Appearance::store(choice);
        const QPalette palette = QApplication::palette();
        EXPECT_GE(UI::Color::contrast(palette.color(QPalette::Highlight), palette.color(QPalette::HighlightedText)),
                  UI::Color::readableContrast)
            << choice.toStdString();
    }
    Appearance::store(QStringLiteral("system"));
}

// Secondary texts (captions, dates, hints) read at 4.5:1 on every surface they are laid on, in either
// palette, active or not.
TEST(SystemAppearance, SecondaryTextReadsOnEverySurface)
{
    for (const QString &choice : {QStringLiteral("light"), QStringLiteral("dark")}) {
        Appearance::store(choice);
        const QPalette palette = QApplication::palette();
        for (const QPalette::ColorGroup group : {QPalette::Active, QPalette::Inactive}) {
            for (const QPalette::ColorRole surface : {QPalette::Window, QPalette::Base, QPalette::AlternateBase}) {
                const QColor under = palette.color(group, surface);
                EXPECT_GE(UI::Color::contrast(
                              UI::Color::blended(palette.color(group, QPalette::PlaceholderText), under), under),
                          UI::Color::readableContrast)
                    << choice.toStdString() << ", group " << int(group) << ", surface " << int(surface);
            }
        }
    }
    Appearance::store(QStringLiteral("system"));
}

// A disabled field's placeholder reads no stronger than the disabled values around it, in either palette.
TEST(SystemAppearance, ADisabledPlaceholderReadsNoStrongerThanDisabledText)
{
    for (const QString &choice : {QStringLiteral("light"), QStringLiteral("dark")}) {
        Appearance::store(choice);
        const QPalette palette = QApplication::palette();
        const QColor base = palette.color(QPalette::Disabled, QPalette::Base);
        const auto onBase = [&](QPalette::ColorRole role) {
            return UI::Color::contrast(UI::Color::blended(palette.color(QPalette::Disabled, role), base), base);
        };
        EXPECT_LE(onBase(QPalette::PlaceholderText), onBase(QPalette::Text)) << choice.toStdString();
    }
    Appearance::store(QStringLiteral("system"));
}

TEST(SystemAppearance, ReadsThePortalAndFollowsItsChanges)
{
    // Both watchers start before the portal appears, and ask it once it does.
    SystemColorScheme scheme(QDBusConnection::sessionBus());
    SystemColorScheme::shared();
    KeldoraTest::FakeSettingsPortal portal(
        {{KeldoraTest::FakeSettingsPortal::name(appearanceGroup, colorSchemeKey), 1U}});
    ASSERT_TRUE(portal.registered);
    ASSERT_TRUE(QTest::qWaitFor([&scheme] { return scheme.prefersDark(); }, 5'000));

    portal.announce(appearanceGroup, colorSchemeKey, 2U);
    ASSERT_TRUE(QTest::qWaitFor([&scheme] { return !scheme.prefersDark(); }, 5'000));

    // The application's palette follows while the choice is "system", and not while it is forced.
    QSettings().setValue(QStringLiteral("appearance"), QStringLiteral("system"));
    Appearance::applyStored();
    portal.announce(appearanceGroup, colorSchemeKey, 1U);
    ASSERT_TRUE(QTest::qWaitFor(paletteIsDark, 5'000));
    Appearance::store(QStringLiteral("light"));
    EXPECT_FALSE(paletteIsDark());
    portal.announce(appearanceGroup, colorSchemeKey, 2U);
    ASSERT_TRUE(QTest::qWaitFor([] { return !SystemColorScheme::shared().prefersDark(); }, 5'000));
    portal.announce(appearanceGroup, colorSchemeKey, 1U);
    ASSERT_TRUE(QTest::qWaitFor([] { return SystemColorScheme::shared().prefersDark(); }, 5'000));
    EXPECT_FALSE(paletteIsDark());
    Appearance::store(QStringLiteral("system"));
    EXPECT_TRUE(paletteIsDark());

    // The desktop's preference goes back to none, as on a desktop without a portal.
    portal.announce(appearanceGroup, colorSchemeKey, 0U);
    ASSERT_TRUE(QTest::qWaitFor([] { return !paletteIsDark(); }, 5'000));
}

// As on a desktop, where the portal runs before the program starts. CTest runs it once more alone:
// the first watcher in a program must hear the changes too.
TEST(SystemAppearance, FollowsAPortalThatRanFirst)
{
    KeldoraTest::FakeSettingsPortal portal(
        {{KeldoraTest::FakeSettingsPortal::name(appearanceGroup, colorSchemeKey), 1U}});
    ASSERT_TRUE(portal.registered);
    SystemColorScheme scheme(QDBusConnection::sessionBus());
    ASSERT_TRUE(QTest::qWaitFor([&scheme] { return scheme.prefersDark(); }, 5'000));

    portal.announce(appearanceGroup, colorSchemeKey, 2U);
    ASSERT_TRUE(QTest::qWaitFor([&scheme] { return !scheme.prefersDark(); }, 5'000));
    portal.announce(appearanceGroup, colorSchemeKey, 1U);
    ASSERT_TRUE(QTest::qWaitFor([&scheme] { return scheme.prefersDark(); }, 5'000));

    // No preference again, for the application's watcher too, which hears the same portal.
    portal.announce(appearanceGroup, colorSchemeKey, 0U);
    ASSERT_TRUE(QTest::qWaitFor(
        [&scheme] { return !scheme.prefersDark() && !SystemColorScheme::shared().prefersDark(); }, 5'000));
}

} // namespace
