// One program per user: a second start reaches the running one, with or without an address.
#include "App/InstanceChannel.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTest>
#include <QUuid>

#include <gtest/gtest.h>

using namespace Keldora;

namespace {

TEST(SecondStart, HandsItsMessageToTheRunningProgram)
{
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

} // namespace
