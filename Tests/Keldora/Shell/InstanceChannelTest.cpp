// One program per settings folder: a second start reaches the running one, with or without an address.
#include "Shell/InstanceChannel.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

#include <optional>

using namespace Keldora;

namespace {

TEST(SecondStart, HandsItsMessageToTheRunningProgram)
{
    // A random name for each run keeps this channel apart from an installed Keldora and from tests
    // running in parallel, either of which could otherwise hold the name and make listen() fail.
    const QString name = QStringLiteral("keldora-test-") + QUuid::createUuid().toString(QUuid::Id128);
    InstanceChannel running(name);
    ASSERT_TRUE(running.listen());
    QSignalSpy received(&running, &InstanceChannel::received);

    InstanceChannel second(name);
    EXPECT_FALSE(second.listen()); // asking who listens delivers nothing
    EXPECT_TRUE(second.sendToRunning(QString()));
    ASSERT_TRUE(QTest::qWaitFor([&received] { return received.size() == 1; }, 5'000));
    EXPECT_EQ(received.at(0).at(0).toString(), QString());

    EXPECT_TRUE(second.sendToRunning(QStringLiteral("keldora://auth?code=1")));
    ASSERT_TRUE(QTest::qWaitFor([&received] { return received.size() == 2; }, 5'000));
    EXPECT_EQ(received.at(1).at(0).toString(), QStringLiteral("keldora://auth?code=1"));

    EXPECT_EQ(received.size(), 2);
}

TEST(SecondStart, WithAnotherSettingsFolderIsAProgramOfItsOwn)
{
    const QTemporaryDir demo;
    const QTemporaryDir installed;
    EXPECT_NE(InstanceChannel::nameFor(demo.path()), InstanceChannel::nameFor(installed.path()));
    // "/./" at the end is another spelling of the same folder, so both must give one name;
    // otherwise one settings folder could have two programs running.
    EXPECT_EQ(InstanceChannel::nameFor(demo.path()), InstanceChannel::nameFor(demo.path() + QStringLiteral("/./")));

    // The optional keeps "not set" apart from "set to an empty value", so that each is put back as
    // it was.
    const std::optional<QByteArray> saved =
        qEnvironmentVariableIsSet("XDG_CONFIG_HOME") ? std::optional(qgetenv("XDG_CONFIG_HOME")) : std::nullopt;
    // The environment belongs to the whole process, so it is changed just around defaultName() and
    // put back before the result is checked.
    qputenv("XDG_CONFIG_HOME", demo.path().toUtf8());
    const QString started = InstanceChannel::defaultName();
    saved ? qputenv("XDG_CONFIG_HOME", *saved) : qunsetenv("XDG_CONFIG_HOME");
    EXPECT_EQ(started, InstanceChannel::nameFor(demo.path()));

    // The running program holds the other folder's name, so listen() succeeding for the demo
    // folder shows that the two channels do not meet.
    InstanceChannel running(InstanceChannel::nameFor(installed.path()));
    ASSERT_TRUE(running.listen());
    InstanceChannel demoStart(InstanceChannel::nameFor(demo.path()));
    EXPECT_TRUE(demoStart.listen());
}

} // namespace
