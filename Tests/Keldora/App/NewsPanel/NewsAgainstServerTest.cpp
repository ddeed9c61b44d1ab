// The news panel's load against the stand-in server: the feed for this client's platform, and the
// unread mark cleared once the user has looked.
#include "Keldora/App/SignedInModel.h"
#include "Support/QStringPrinter.h"

#include "App/NewsPanel/NewsPanelModel.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace Keldora;
using KeldoraTest::SignedInModel;

namespace {

const NewsPanelModel::Loaded *loaded(const NewsPanelModel &panel)
{
    return std::get_if<NewsPanelModel::Loaded>(&panel.phase());
}

QStringList itemIds(const NewsPanelModel::Loaded &feed)
{
    QStringList ids;
    for (const NewsPanelModel::Item &item : feed.items)
        ids.append(item.id);
    return ids;
}

TEST(NewsAgainstTheServer, LoadsThisPlatformsNewsAndClearsTheUnreadMark)
{
    SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    auto refreshing = model->refreshNewsStatus(true);
    KeldoraTest::await(std::move(refreshing));
    ASSERT_TRUE(model->newsUnread());

    NewsPanelModel first(*model);
    first.retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(first) != nullptr; }, 10'000));
    const NewsPanelModel::Loaded feed = *loaded(first);
    // Newest first; the Android-only item is not for this program.
    EXPECT_EQ(itemIds(feed), (QStringList{QStringLiteral("offline-arbeiten"), QStringLiteral("desktop-app"),
                                          QStringLiteral("ratenzahlung"), QStringLiteral("kalender-freigaben")}));
    EXPECT_FALSE(feed.seenAt.has_value());
    for (const NewsPanelModel::Item &item : feed.items)
        EXPECT_TRUE(NewsPanelModel::isNew(item, feed)) << item.id.toStdString();
    EXPECT_FALSE(model->newsUnread());
    // Mark-seen follows the display; the server's own status says when it has arrived.
    ASSERT_TRUE(QTest::qWaitFor(
        [&] {
            auto refreshing = model->refreshNewsStatus(true);
            KeldoraTest::await(std::move(refreshing));
            return !model->newsUnread();
        },
        10'000));

    // The next look knows the last one: nothing is new any more.
    NewsPanelModel second(*model);
    second.retry();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(second) != nullptr; }, 10'000));
    EXPECT_TRUE(loaded(second)->seenAt.has_value());
    for (const NewsPanelModel::Item &item : loaded(second)->items)
        EXPECT_FALSE(NewsPanelModel::isNew(item, *loaded(second))) << item.id.toStdString();
}

} // namespace
