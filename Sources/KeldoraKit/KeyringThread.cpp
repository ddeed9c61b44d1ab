#include "KeyringThread.h"

#include <QPromise>
#include <QThread>

#include <qt6keychain/keychain.h>

#include <functional>
#include <memory>

namespace KeldoraKit::Keyring {

namespace {

// The thread and the object its jobs belong to, from the first job to the end of the process.
class KeyringThread {
public:
    KeyringThread()
    {
        m_thread.setObjectName(QStringLiteral("keyring"));
        m_jobOwner.moveToThread(&m_thread);
        m_thread.start();
    }
    ~KeyringThread()
    {
        m_thread.quit();
        m_thread.wait();
    }
    QObject *jobOwner() { return &m_jobOwner; }

private:
    QObject m_jobOwner;
    QThread m_thread;
};

KeyringThread &keyringThread()
{
    static KeyringThread thread;
    return thread;
}

// Builds the job on the keyring thread (`make` is given the job's parent there), starts it, and
// answers once it finished. The job deletes itself after its answer.
QFuture<Answer> run(std::function<QKeychain::Job *(QObject *owner)> make)
{
    const auto promise = std::make_shared<QPromise<Answer>>();
    promise->start();
    QFuture<Answer> answer = promise->future();
    QObject *owner = keyringThread().jobOwner();
    QMetaObject::invokeMethod(owner, [promise, owner, make = std::move(make)] {
        QKeychain::Job *job = make(owner);
        QObject::connect(job, &QKeychain::Job::finished, job, [promise, job] {
            Answer result{job->error() == QKeychain::NoError, {}};
            if (const auto *reading = qobject_cast<QKeychain::ReadPasswordJob *>(job))
                result.data = reading->binaryData();
            promise->addResult(std::move(result));
            promise->finish();
        });
        job->start();
    });
    return answer;
}

template <class Job>
Job *makeJob(const QString &service, const QString &key, QObject *owner)
{
    auto *job = new Job(service, owner);
    job->setKey(key);
    return job;
}

} // namespace

QFuture<Answer> read(const QString &service, const QString &key)
{
    return run([service, key](QObject *owner) -> QKeychain::Job * {
        return makeJob<QKeychain::ReadPasswordJob>(service, key, owner);
    });
}

QFuture<Answer> write(const QString &service, const QString &key, const QString &text)
{
    return run([service, key, text](QObject *owner) -> QKeychain::Job * {
        auto *job = makeJob<QKeychain::WritePasswordJob>(service, key, owner);
        job->setTextData(text);
        return job;
    });
}

QFuture<Answer> remove(const QString &service, const QString &key)
{
    return run([service, key](QObject *owner) -> QKeychain::Job * {
        return makeJob<QKeychain::DeletePasswordJob>(service, key, owner);
    });
}

} // namespace KeldoraKit::Keyring
