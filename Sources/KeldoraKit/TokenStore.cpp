#include "TokenStore.h"

#include "KeyringThread.h"

#include "KeldoraAPI/Runtime/FutureResult.h"

namespace KeldoraKit {

const QString KeychainTokenStore::account = QStringLiteral("refreshToken");
const QString KeychainTokenStore::originAccount = QStringLiteral("refreshTokenServer");

KeychainTokenStore::KeychainTokenStore(QString service, const QUrl &server)
    : m_service(std::move(service))
    , m_origin(origin(server))
{
}

QString KeychainTokenStore::origin(const QUrl &server)
{
    return server.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery | QUrl::RemoveFragment)
        .toString(QUrl::FullyEncoded);
}

QCoro::Task<std::optional<QString>> KeychainTokenStore::load()
{
    // Both entries are asked for at once. A token without its server, or of another server, is no
    // token here.
    auto readingOrigin = read(originAccount);
    auto readingToken = read(account);
    const std::optional<QString> origin = co_await std::move(readingOrigin);
    std::optional<QString> token = co_await std::move(readingToken);
    if (origin != m_origin)
        co_return std::nullopt;
    co_return token;
}

QCoro::Task<> KeychainTokenStore::save(QString token)
{
    // The old token goes first, so that no moment pairs one server's token with another's origin.
    auto removing = remove(account);
    co_await std::move(removing);
    auto writingOrigin = write(originAccount, m_origin);
    co_await std::move(writingOrigin);
    auto writingToken = write(account, std::move(token));
    co_await std::move(writingToken);
}

QCoro::Task<> KeychainTokenStore::clear()
{
    auto removingToken = remove(account);
    co_await std::move(removingToken);
    auto removingOrigin = remove(originAccount);
    co_await std::move(removingOrigin);
}

QCoro::Task<std::optional<QString>> KeychainTokenStore::read(QString entry)
{
    auto reading = KeldoraAPI::resultOf(Keyring::read(m_service, entry));
    const Keyring::Answer answer = co_await std::move(reading);
    if (!answer.ok)
        co_return std::nullopt;
    const QString text = QString::fromUtf8(answer.data);
    // Bytes that are no UTF-8 text read as nothing.
    if (text.toUtf8() != answer.data)
        co_return std::nullopt;
    co_return text;
}

QCoro::Task<> KeychainTokenStore::write(QString entry, QString text)
{
    auto writing = KeldoraAPI::resultOf(Keyring::write(m_service, entry, text));
    co_await std::move(writing);
}

QCoro::Task<> KeychainTokenStore::remove(QString entry)
{
    auto removing = KeldoraAPI::resultOf(Keyring::remove(m_service, entry));
    co_await std::move(removing);
}

} // namespace KeldoraKit
