// The news panel's load against the stand-in server: the feed for this client's platform, the
// unread mark cleared once the user has looked, and kept when the panel closes before the feed is in;
// how the stand-in's news stand in the panel.
#include "Keldora/ApplicationModel/SignedInModel.h"
#include "Support/EventTurns.h"
#include "Support/Printers.h"

#include "Shell/NewsPanel/NewsBody.h"
#include "Shell/NewsPanel/NewsPanel.h"
#include "Shell/NewsPanel/NewsPanelModel.h"
#include "Shell/NewsPanel/NewsRow.h"

#include "KeldoraKit/News/News.h"

#include <QDir>
#include <QLabel>
#include <QLayout>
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
    EXPECT_EQ(itemIds(feed),
              (QStringList{QStringLiteral("offline-arbeiten"), QStringLiteral("desktop-app"),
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

TEST(NewsAgainstTheServer, ClosingThePanelDuringTheLoadLeavesTheNewsUnread)
{
    QList<bool> marks; // each value the unread mark takes
    SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    auto refreshing = model->refreshNewsStatus(true);
    KeldoraTest::await(std::move(refreshing));
    ASSERT_TRUE(model->newsUnread());
    QObject::connect(&*model, &AppModel::newsUnreadChanged, [&] { marks.append(model->newsUnread()); });

    const auto feeds = [&] { return model.server().log().count("/rpc/news.feed"); };
    const qsizetype before = feeds();
    {
        NewsPanel panel(*model);
        panel.show();
    } // closed before the feed's answer is in
    // The request still goes out and is answered (the server logs a request once it has answered).
    ASSERT_TRUE(QTest::qWaitFor([&] { return feeds() > before; }, 10'000));
    // A later answer of the server's own status comes in behind the feed's.
    auto asking = model->refreshNewsStatus(true);
    KeldoraTest::await(std::move(asking));
    EXPECT_TRUE(model->newsUnread());
    EXPECT_FALSE(marks.contains(false));
    EXPECT_EQ(model.server().log().count("/rpc/news.markSeen"), 0);
}

// Where the text of `widget` ends, in `root`'s coordinates: a wrapped label with its lines, however tall
// it stands, and a box with what it holds.
int textEnd(const QLayoutItem &item, const QWidget &root);

int textEnd(const QWidget &widget, const QWidget &root)
{
    const int top = widget.mapTo(&root, QPoint()).y();
    if (const auto *label = qobject_cast<const QLabel *>(&widget); label && label->wordWrap())
        return top + label->heightForWidth(label->width());
    if (!widget.layout())
        return top + widget.height();
    int end = top;
    for (int at = 0; at < widget.layout()->count(); ++at)
        end = std::max(end, textEnd(*widget.layout()->itemAt(at), root));
    return end;
}

int textEnd(const QLayoutItem &item, const QWidget &root)
{
    if (item.widget())
        return item.widget()->isVisible() ? textEnd(*item.widget(), root) : 0;
    int end = 0;
    if (auto *layout = const_cast<QLayoutItem &>(item).layout()) {
        for (int at = 0; at < layout->count(); ++at)
            end = std::max(end, textEnd(*layout->itemAt(at), root));
    }
    return end;
}

// The room between the text of each shown part of `box` and the next one's top, in their order.
QList<int> gapsIn(const QWidget &box, const QWidget &root)
{
    QList<int> gaps;
    std::optional<int> end;
    for (int at = 0; at < box.layout()->count(); ++at) {
        QLayoutItem &item = *box.layout()->itemAt(at);
        if (item.isEmpty())
            continue;
        const QWidget *top = item.widget() ? item.widget() : item.layout()->itemAt(0)->widget();
        if (end)
            gaps.append(top->mapTo(&root, QPoint()).y() - *end);
        end = textEnd(item, root);
    }
    return gaps;
}

// In the panel's own size, the parts of an item and the blocks of its body stand 6 apart from text to
// text, items stand 14 above and below the line between them, and every version badge of an item shows
// with its version whole, beside the others and inside the row.
TEST(NewsAgainstTheServer, ItemsStandAsTheyShouldAndShowEveryVersion)
{
    SignedInModel model;
    ASSERT_TRUE(model.signedIn);
    NewsPanel panel(*model);
    panel.resize(NewsPanel::popoverSize);
    panel.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loaded(panel.model()) != nullptr; }, 10'000));
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(panel));
    const QDir folder(QDir::current().filePath(QStringLiteral("screenshots")));
    QDir().mkpath(folder.path());
    panel.grab().save(folder.filePath(QStringLiteral("news-panel.png")));

    const QList<NewsRow *> rows = panel.content()->findChildren<NewsRow *>();
    const QList<NewsPanelModel::Item> &items = loaded(panel.model())->items;
    ASSERT_GE(rows.size(), 2);
    qsizetype threeVersions = 0;
    for (qsizetype at = 0; at < rows.size(); ++at) {
        const NewsRow &row = *rows.at(at);
        const NewsPanelModel::Item &item = items.at(at);
        SCOPED_TRACE(item.id.toStdString());
        for (const int gap : gapsIn(row, row))
            EXPECT_EQ(gap, 6) << "between the parts of the item";
        for (const int gap : gapsIn(*row.findChild<NewsBody *>(), row))
            EXPECT_EQ(gap, 6) << "between the blocks of the body";
        if (at + 1 < rows.size()) {
            const QWidget *line =
                row.parentWidget()->layout()->itemAt(row.parentWidget()->layout()->indexOf(&row) + 2)->widget();
            ASSERT_NE(line, nullptr);
            EXPECT_EQ(line->y() - textEnd(row, *row.parentWidget()), 14) << "above the line";
            EXPECT_EQ(rows.at(at + 1)->y() - (line->y() + line->height()), 14) << "below the line";
        }

        const QStringList versions = KeldoraKit::News::versionBadges(item);
        threeVersions += versions.size() >= 3;
        const QList<QLabel *> badges = row.findChildren<QLabel *>(QStringLiteral("versionBadge"));
        ASSERT_EQ(badges.size(), versions.size());
        const QLabel *newBadge = row.findChild<QLabel *>(QStringLiteral("newBadge"));
        ASSERT_NE(newBadge, nullptr) << "nothing is seen yet: every item is new";
        QRect before = newBadge->geometry();
        for (qsizetype each = 0; each < badges.size(); ++each) {
            const QLabel &badge = *badges.at(each);
            SCOPED_TRACE(versions.at(each).toStdString());
            EXPECT_TRUE(badge.isVisible());
            EXPECT_TRUE(badge.text().endsWith(versions.at(each).section(u' ', -1))) << badge.text().toStdString();
            EXPECT_GT(badge.x(), before.right()) << "beside the one before";
            EXPECT_LE(badge.mapTo(&row, QPoint(badge.width(), 0)).x(), row.width()) << "inside the row";
            before = badge.geometry();
        }
    }
    EXPECT_GE(threeVersions, 1) << "the stand-in's news hold an item for three platforms";
}

} // namespace
