// The refresh-token store against a real Secret Service.
#include "Support/Await.h"

#include "KeldoraKit/TokenStore.h"

#include <gtest/gtest.h>

using KeldoraKit::KeychainTokenStore;
using KeldoraTest::await;

namespace {

TEST(KeychainTokenStore, SavesReplacesAndClears)
{
    KeychainTokenStore store(QStringLiteral("de.keldora.tests.store"));
    KeychainTokenStore other(QStringLiteral("de.keldora.tests.other"));
    await(store.clear());
    await(other.clear());
    EXPECT_EQ(await(store.load()), std::nullopt);

    await(store.save(QStringLiteral("erster")));
    await(store.save(QStringLiteral("zweiter")));
    EXPECT_EQ(await(store.load()), QStringLiteral("zweiter"));
    EXPECT_EQ(await(other.load()), std::nullopt);

    await(store.save(QString()));
    EXPECT_EQ(await(store.load()), QString());

    await(store.clear());
    EXPECT_EQ(await(store.load()), std::nullopt);
    await(store.clear()); // nothing to clear is fine
}

} // namespace
