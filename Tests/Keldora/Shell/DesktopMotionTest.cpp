// Motion follows the desktop's settings portal, on a private session bus where the test itself
// plays the portal: on by default, off where GNOME or KDE ask for less.
#include "Support/FakeSettingsPortal.h"

#include "Shell/DesktopMotion.h"
#include "UI/Motion.h"

#include <QDBusConnection>
#include <QTest>

#include <gtest/gtest.h>

using namespace Keldora;
using KeldoraTest::FakeSettingsPortal;

namespace {

const QString gnome = QStringLiteral("org.gnome.desktop.interface");
const QString gnomeKey = QStringLiteral("enable-animations");
const QString kde = QStringLiteral("org.kde.kdeglobals.KDE");
const QString kdeKey = QStringLiteral("AnimationDurationFactor");

// The application's own watcher (the only test to start it): motion while no portal is on the bus,
// then once one appears and asks for less.
TEST(DesktopMotion, OnWithoutPortalThenFollowsTheOneThatAppears)
{
    ASSERT_TRUE(QDBusConnection::sessionBus().isConnected());
    DesktopMotion::shared();
    // The watcher takes the bus's answer for an absent portal for no preference.
    ASSERT_TRUE(FakeSettingsPortal::earlierQuestionsAnswered(QDBusConnection::sessionBus()));
    EXPECT_FALSE(UI::Motion::reducesMotion());

    FakeSettingsPortal portal({{FakeSettingsPortal::name(gnome, gnomeKey), false}});
    ASSERT_TRUE(portal.registered);
    ASSERT_TRUE(QTest::qWaitFor([] { return UI::Motion::reducesMotion(); }, 5'000));
    portal.announce(gnome, gnomeKey, true);
    ASSERT_TRUE(QTest::qWaitFor([] { return !UI::Motion::reducesMotion(); }, 5'000));
}

// A watcher started while the portal runs, as on a desktop, where the portal starts first. CTest runs
// it once more alone: the first watcher in a program must hear the changes too.
TEST(DesktopMotion, GnomeSwitchAndKdeSpeed)
{
    FakeSettingsPortal portal({{FakeSettingsPortal::name(gnome, gnomeKey), false}});
    ASSERT_TRUE(portal.registered);
    DesktopMotion motion(QDBusConnection::sessionBus());
    ASSERT_TRUE(QTest::qWaitFor([&] { return motion.reducesMotion(); }, 5'000));

    // Each step changes the answer, so each wait shows the step taken; the last leaves motion on, as
    // the application's watcher, which hears the same portal, expects it in the next test.
    const struct {
        const QString &group;
        const QString &key;
        QVariant value;
        bool reduces;
    } steps[] = {
        {gnome, gnomeKey, true, false},
        {kde, kdeKey, 0.0, true},
        {kde, kdeKey, 1.0, false},
        {kde, kdeKey, QStringLiteral("0"), true},
        {kde, kdeKey, QStringLiteral("0.5"), false},
        {gnome, gnomeKey, false, true},
        {gnome, gnomeKey, true, false},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(qPrintable(step.key + u'=' + step.value.toString()));
        portal.announce(step.group, step.key, step.value);
        ASSERT_TRUE(QTest::qWaitFor([&] { return motion.reducesMotion() == step.reduces; }, 5'000));
    }
}

} // namespace
