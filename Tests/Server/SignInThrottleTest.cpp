// Sign-in attempts are limited per account and per address, codes by mail per account; a refusal
// says so in German and tells nothing about whether an account exists.
#include "Crypto.h"
#include "ServerTestSupport.h"

#include <atomic>
#include <thread>
#include <vector>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

using namespace KeldoraTest;

namespace {

void expectThrottled(const httplib::Result &result, const std::string &code)
{
    ASSERT_TRUE(result) << httplib::to_string(result.error());
    EXPECT_EQ(result->status, 429);
    EXPECT_EQ(errorCode(result), code);
    const auto error = object(result).value(QStringLiteral("error"));
    ASSERT_TRUE(error.asObject()) << "a reply without an error: " << result->body;
    EXPECT_THAT(text(*error.asObject(), "message"), testing::HasSubstr("Bitte warte"));
}

TEST(SignInThrottle, AnAccountIsRefusedAfterTenFailuresWhetherItExistsOrNot)
{
    StandInServer server;
    RawClient client(server);
    for (const QString &email : {StandInServer::demoAdmin, QStringLiteral("niemand@example.org")}) {
        for (int i = 0; i < 10; ++i)
            EXPECT_EQ(client.login(email, QStringLiteral("falsch"))->status, 401);
        // Now even the right password waits.
        expectThrottled(client.login(email), "too_many_attempts");
    }
    // Other accounts from the same address are not held up by one account's failures.
    EXPECT_EQ(client.login(StandInServer::demoOwner)->status, 200);
}

TEST(SignInThrottle, AttemptsSideBySideDoNotPassTheLimit)
{
    StandInServer server;
    std::atomic<int> refused = 0, throttled = 0;
    std::vector<std::thread> attempts;
    for (int i = 0; i < 20; ++i) {
        attempts.emplace_back([&] {
            const auto answer = RawClient(server).login(StandInServer::demoAdmin, QStringLiteral("falsch"));
            ++(answer && answer->status == 429 ? throttled : refused);
        });
    }
    for (std::thread &attempt : attempts)
        attempt.join();
    EXPECT_EQ(refused, 10);
    EXPECT_EQ(throttled, 10);
}

TEST(SignInThrottle, WrongSecondFactorCodesCountForTheAccount)
{
    StandInServer server;
    RawClient client(server);
    for (int round = 0; round < 2; ++round) {
        const auto first = object(client.login(StandInServer::demoOwner));
        ASSERT_EQ(text(first, "factor"), "totp");
        for (int i = 0; i < 5; ++i)
            client.secondFactor(text(first, "challenge"), "000000");
    }
    expectThrottled(client.login(StandInServer::demoOwner), "too_many_attempts");
}

TEST(SignInThrottle, AnAddressIsRefusedAfterThirtyFailures)
{
    StandInServer server;
    RawClient client(server);
    for (int i = 0; i < 30; ++i) {
        const QString email = QStringLiteral("probe%1@example.org").arg(i);
        EXPECT_EQ(client.login(email, QStringLiteral("falsch"))->status, 401);
    }
    expectThrottled(client.login(StandInServer::demoAdmin), "too_many_attempts");
}

TEST(SignInThrottle, CodesByMailAreLimitedPerAccount)
{
    StandInServer server;
    RawClient client(server);
    const auto first = object(client.login(StandInServer::demoMember));
    ASSERT_EQ(text(first, "factor"), "email");
    for (int mails = 1; mails < 10; ++mails)
        EXPECT_EQ(client.mailCodeAgain(text(first, "challenge"))->status, 200);
    expectThrottled(client.mailCodeAgain(text(first, "challenge")), "too_many_codes");
}

} // namespace
