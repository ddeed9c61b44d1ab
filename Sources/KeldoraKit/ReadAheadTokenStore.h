#pragma once

#include "TokenStore.h"

#include <memory>

namespace KeldoraKit {

// A token store whose first read starts when it is made, so that the keyring's answer comes while the
// program does other work (the start builds its window meanwhile). The first load takes that answer;
// a save or clear that comes before it waits for the read to end and drops its answer, so that every
// later load reads the store again.
class ReadAheadTokenStore final : public TokenStore {
public:
    explicit ReadAheadTokenStore(std::shared_ptr<TokenStore> store);

    QCoro::Task<std::optional<QString>> load() override;
    QCoro::Task<> save(QString token) override;
    QCoro::Task<> clear() override;

private:
    // The read started ahead, once; none after it was taken.
    std::optional<QCoro::Task<std::optional<QString>>> takeReadAhead();
    QCoro::Task<> readAheadEnded();

    std::shared_ptr<TokenStore> m_store;
    std::optional<QCoro::Task<std::optional<QString>>> m_readAhead;
};

} // namespace KeldoraKit
