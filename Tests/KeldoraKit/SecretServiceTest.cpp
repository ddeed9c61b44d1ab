// The keyring that the refresh-token store relies on: a secret written through the Secret Service
// reads back, and is gone once deleted.
#include <qt6keychain/keychain.h>

#include <QEventLoop>

#include <gtest/gtest.h>

namespace {

const QString service = QStringLiteral("de.keldora.tests");
const QString account = QStringLiteral("refreshToken");

// Runs a keychain job to its end; returns its error (NoError on success).
QKeychain::Error run(QKeychain::Job &job)
{
    QEventLoop loop;
    QObject::connect(&job, &QKeychain::Job::finished, &loop, &QEventLoop::quit);
    job.setAutoDelete(false);
    job.start();
    loop.exec();
    return job.error();
}

TEST(SecretService, StoresReadsAndDeletesASecret)
{
    QKeychain::WritePasswordJob write(service);
    write.setKey(account);
    write.setTextData(QStringLiteral("r-123"));
    ASSERT_EQ(run(write), QKeychain::NoError) << qPrintable(write.errorString());

    QKeychain::ReadPasswordJob read(service);
    read.setKey(account);
    ASSERT_EQ(run(read), QKeychain::NoError) << qPrintable(read.errorString());
    EXPECT_EQ(read.textData(), QStringLiteral("r-123"));

    QKeychain::DeletePasswordJob remove(service);
    remove.setKey(account);
    ASSERT_EQ(run(remove), QKeychain::NoError);

    QKeychain::ReadPasswordJob again(service);
    again.setKey(account);
    EXPECT_EQ(run(again), QKeychain::EntryNotFound);
}

} // namespace
