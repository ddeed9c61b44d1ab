#include "ReadAheadTokenStore.h"

namespace KeldoraKit {

namespace {

// Keeps the store alive for as long as the read runs, even when nobody waits for it any more.
QCoro::Task<std::optional<QString>> readFrom(std::shared_ptr<TokenStore> store)
{
    auto reading = store->load();
    co_return co_await std::move(reading);
}

} // namespace

ReadAheadTokenStore::ReadAheadTokenStore(std::shared_ptr<TokenStore> store)
    : m_store(std::move(store))
    , m_readAhead(readFrom(m_store))
{
}

std::optional<QCoro::Task<std::optional<QString>>> ReadAheadTokenStore::takeReadAhead()
{
    return std::exchange(m_readAhead, std::nullopt);
}

QCoro::Task<> ReadAheadTokenStore::readAheadEnded()
{
    if (auto ahead = takeReadAhead()) {
        try {
            co_await std::move(*ahead);
        } catch (...) {
            // What the read found no longer matters: the store is about to change.
        }
    }
}

QCoro::Task<std::optional<QString>> ReadAheadTokenStore::load()
{
    if (auto ahead = takeReadAhead())
        co_return co_await std::move(*ahead);
    auto reading = m_store->load();
    co_return co_await std::move(reading);
}

QCoro::Task<> ReadAheadTokenStore::save(QString token)
{
    co_await readAheadEnded();
    // Started in statements of their own: GCC 12 may destroy a temporary made inside a co_await twice.
    auto saving = m_store->save(std::move(token));
    co_await std::move(saving);
}

QCoro::Task<> ReadAheadTokenStore::clear()
{
    co_await readAheadEnded();
    auto clearing = m_store->clear();
    co_await std::move(clearing);
}

} // namespace KeldoraKit
