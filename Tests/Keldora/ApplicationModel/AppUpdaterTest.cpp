// Self-updating: the state without a feed (the one every build without KELDORA_UPDATE_FEED has),
// the state with one, and the feed checker against fixed feeds (the window's views over both are the
// shell's tests, UpdateViewsTest).
#include "FixedReplyServer.h"
#include "UpdaterFixture.h"
#include "Support/Await.h"

#include "ApplicationModel/AppUpdater.h"
#include "ApplicationModel/UpdateFeedChecker.h"

#include <QCoreApplication>
#include <QSignalSpy>

#include <gtest/gtest.h>

using namespace Keldora;
using KeldoraTest::await;
using KeldoraTest::FixedReplyServer;
using KeldoraTest::UpdaterFixture;
using Outcome = UpdateFeedChecker::Outcome;

namespace {

TEST_F(UpdaterFixture, WithoutFeedNothingIsLive)
{
    for (const QUrl &feed : {QUrl(), QUrl(QStringLiteral("file:///srv/feed.json")),
                             QUrl(QStringLiteral("ftp://keldora.de/feed.json")), QUrl(QStringLiteral("https:feed"))}) {
        SCOPED_TRACE(feed.toString().toStdString());
        AppUpdater updater(&m_network, feed, {});
        EXPECT_EQ(updater.controller(), nullptr);
        EXPECT_FALSE(updater.canCheck());
        updater.checkForUpdates(); // does nothing
        EXPECT_FALSE(updater.canCheck());
    }
}

TEST_F(UpdaterFixture, VersionLabel)
{
    EXPECT_EQ(AppUpdater(&m_network, QUrl(), {}).versionLabel(), QStringLiteral("1.4.0"));
    QCoreApplication::setApplicationVersion(QString());
    EXPECT_EQ(AppUpdater(&m_network, QUrl(), {}).versionLabel(), QStringLiteral("–"));
}

TEST_F(UpdaterFixture, ACheckThatFindsNothingSaysSo)
{
    const FixedReplyServer feed(200, R"({"version":"1.4.0","url":"https://keldora.de/download"})");
    AppUpdater updater(&m_network, feed.url(QStringLiteral("/feed.json")), [](const QUrl &) { return true; });
    QSignalSpy told(&updater, &AppUpdater::told);
    QSignalSpy outcomes(updater.controller(), &UpdateFeedChecker::checked);
    updater.checkForUpdates();
    ASSERT_TRUE(outcomes.wait(5'000));
    ASSERT_EQ(told.count(), 1);
    EXPECT_EQ(told.at(0).at(0).toString(), QStringLiteral("Keine neue Version"));
    EXPECT_EQ(told.at(0).at(1).toString(), QStringLiteral("Keldora 1.4.0 ist die neueste Version."));
}

TEST_F(UpdaterFixture, FeedTable)
{
    const struct {
        int status;
        const char *body;
        bool browserOpens;
        Outcome expected;
        const char *opened;
    } rows[] = {
        {200, R"({"version":"1.5.0","url":"https://keldora.de/download"})", true, Outcome::opened,
         "https://keldora.de/download"},
        {200, R"({"version":"1.4.1","url":"http://127.0.0.1/dl","notes":"x"})", true, Outcome::opened,
         "http://127.0.0.1/dl"},
        {200, R"({"version":"1.5.0","url":"https://keldora.de/download"})", false, Outcome::failed,
         "https://keldora.de/download"},
        {200, R"({"version":"1.4","url":"https://keldora.de/download"})", true, Outcome::upToDate, ""},
        {200, R"({"version":"1.3.9","url":"https://keldora.de/download"})", true, Outcome::upToDate, ""},
        {200, R"({"version":"2.0","url":"file:///etc/passwd"})", true, Outcome::failed, ""},
        {200, R"x({"version":"2.0","url":"javascript:alert(1)"})x", true, Outcome::failed, ""},
        {200, R"({"version":"2.0"})", true, Outcome::failed, ""},
        {200, R"({"version":"","url":"https://keldora.de/download"})", true, Outcome::failed, ""},
        {200, R"({"version":2,"url":"https://keldora.de/download"})", true, Outcome::failed, ""},
        {200, "no json", true, Outcome::failed, ""},
        {404, R"({"version":"2.0","url":"https://keldora.de/download"})", true, Outcome::failed, ""},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(std::to_string(row.status) + " " + row.body);
        const FixedReplyServer feed(row.status, row.body);
        QList<QUrl> opened;
        UpdateFeedChecker checker(&m_network, feed.url(), [&](const QUrl &url) {
            opened.append(url);
            return row.browserOpens;
        });
        QSignalSpy outcomes(&checker, &UpdateFeedChecker::checked);
        EXPECT_EQ(await(checker.checkForUpdates()), row.expected);
        EXPECT_EQ(opened, *row.opened ? QList<QUrl>{QUrl(QString::fromUtf8(row.opened))} : QList<QUrl>{});
        ASSERT_EQ(outcomes.count(), 1);
        EXPECT_EQ(outcomes.at(0).at(0).value<Outcome>(), row.expected);
        EXPECT_FALSE(checker.isChecking());
    }
}

TEST_F(UpdaterFixture, UnreachableFeedFails)
{
    bool opened = false;
    UpdateFeedChecker checker(&m_network, KeldoraTest::closedAddress(), [&](const QUrl &) { return opened = true; });
    EXPECT_EQ(await(checker.checkForUpdates()), Outcome::failed);
    EXPECT_FALSE(opened);
}

TEST_F(UpdaterFixture, SecondCheckWhileOneRunsIsBusy)
{
    const FixedReplyServer feed(200, R"({"version":"1.0","url":"https://keldora.de/download"})",
                                std::chrono::milliseconds(100));
    UpdateFeedChecker checker(&m_network, feed.url(), [](const QUrl &) { return true; });
    auto first = checker.checkForUpdates();
    EXPECT_TRUE(checker.isChecking());
    EXPECT_EQ(await(checker.checkForUpdates()), Outcome::busy);
    EXPECT_EQ(await(std::move(first)), Outcome::upToDate);
    EXPECT_EQ(feed.seen().size(), 1u);
}

} // namespace
