#include "TokenStore.h"

#include <QCoroSignal>

#include <qt6keychain/keychain.h>

#include <memory>

namespace KeldoraKit {

namespace {

template <class Job>
using JobHandle = std::unique_ptr<Job, void (*)(QKeychain::Job *)>;

// A keyring job for one entry of the service, released once the caller is done with it.
template <class Job>
JobHandle<Job> makeJob(const QString &service, const QString &account)
{
    JobHandle<Job> job(new Job(service), [](QKeychain::Job *j) { j->deleteLater(); });
    job->setAutoDelete(false);
    job->setKey(account);
    return job;
}

QCoro::Task<QKeychain::Error> run(QKeychain::Job *job)
{
    job->start();
    co_await qCoro(job, &QKeychain::Job::finished);
    co_return job->error();
}

} // namespace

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
    const auto job = makeJob<QKeychain::ReadPasswordJob>(m_service, entry);
    const QKeychain::Error error = co_await run(job.get());
    if (error != QKeychain::NoError)
        co_return std::nullopt;
    const QByteArray data = job->binaryData();
    const QString text = QString::fromUtf8(data);
    // Bytes that are no UTF-8 text read as nothing.
    if (text.toUtf8() != data)
        co_return std::nullopt;
    co_return text;
}

QCoro::Task<> KeychainTokenStore::write(QString entry, QString text)
{
    const auto job = makeJob<QKeychain::WritePasswordJob>(m_service, entry);
    job->setBinaryData(text.toUtf8());
    co_await run(job.get());
}

QCoro::Task<> KeychainTokenStore::remove(QString entry)
{
    const auto job = makeJob<QKeychain::DeletePasswordJob>(m_service, entry);
    co_await run(job.get());
}

} // namespace KeldoraKit
