#include "KeldoraAPI/Runtime/FutureResult.h"
#include "KeldoraAPI/Runtime/InThreadPool.h"
#include "KeldoraAPI/Runtime/Pause.h"
#include "Support/Await.h"

#include <QObject>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <stdexcept>

// A pause whose owner goes ends, on the next turn of the event loop: never inside the owner's
// destruction, while what the waiting code goes on to touch may be half gone.
TEST(CarryingWaits, APauseWhoseOwnerGoesEndsOnTheNextTurn)
{
    auto owner = std::make_unique<QObject>();
    bool ended = false;
    const auto pausing = [&]() -> QCoro::Task<> {
        auto pause = KeldoraAPI::pauseOn(owner.get(), std::chrono::hours(1));
        co_await std::move(pause);
        ended = true;
    };
    QCoro::Task<> running = pausing();
    owner.reset();
    EXPECT_FALSE(ended) << "the pause ended inside its owner's destruction";
    KeldoraTest::await(std::move(running));
    EXPECT_TRUE(ended);
}

// A future's value or failure comes back, also from a future that had finished before it was awaited.
TEST(CarryingWaits, AFuturesValueOrFailureComesBack)
{
    const auto ready = [](auto future) {
        future.waitForFinished();
        return future;
    };
    EXPECT_EQ(KeldoraTest::await(KeldoraAPI::resultOf(KeldoraAPI::inThreadPool([] { return 42; }))), 42);
    EXPECT_EQ(KeldoraTest::await(KeldoraAPI::resultOf(ready(KeldoraAPI::inThreadPool([] { return 42; })))), 42)
        << "finished before";
    const auto failing = []() -> int { throw std::runtime_error("unreadable"); };
    EXPECT_THROW(KeldoraTest::await(KeldoraAPI::resultOf(KeldoraAPI::inThreadPool(failing))), std::runtime_error);
    EXPECT_THROW(KeldoraTest::await(
                     KeldoraAPI::resultOf(KeldoraAPI::inThreadPool([] { throw std::runtime_error("unreadable"); }))),
                 std::runtime_error)
        << "a future without a value";
}
