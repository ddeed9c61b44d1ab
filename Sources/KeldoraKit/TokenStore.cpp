#include "TokenStore.h"

#include <QCoroSignal>

#include <qt6keychain/keychain.h>

#include <memory>

namespace KeldoraKit {

namespace {

template <class Job>
using JobHandle = std::unique_ptr<Job, void (*)(QKeychain::Job *)>;

// A keyring job for the store's entry, released once the caller is done with it.
template <class Job>
JobHandle<Job> makeJob(const QString &service)
{
    JobHandle<Job> job(new Job(service), [](QKeychain::Job *j) { j->deleteLater(); });
    job->setAutoDelete(false);
    job->setKey(KeychainTokenStore::account);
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

KeychainTokenStore::KeychainTokenStore(QString service)
    : m_service(std::move(service))
{
}

QCoro::Task<std::optional<QString>> KeychainTokenStore::load()
{
    const auto job = makeJob<QKeychain::ReadPasswordJob>(m_service);
    const QKeychain::Error error = co_await run(job.get());
    if (error != QKeychain::NoError)
        co_return std::nullopt;
    const QByteArray data = job->binaryData();
    const QString text = QString::fromUtf8(data);
    // Bytes that are no UTF-8 text read as no token.
    if (text.toUtf8() != data)
        co_return std::nullopt;
    co_return text;
}

QCoro::Task<> KeychainTokenStore::save(QString token)
{
    const auto job = makeJob<QKeychain::WritePasswordJob>(m_service);
    job->setBinaryData(token.toUtf8());
    co_await run(job.get());
}

QCoro::Task<> KeychainTokenStore::clear()
{
    const auto job = makeJob<QKeychain::DeletePasswordJob>(m_service);
    co_await run(job.get());
}

} // namespace KeldoraKit
