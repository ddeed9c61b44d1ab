// The one source of removed records and the views registered with it: who is told, when, and what a
// withdrawn view still offers.
#include "Support/EventTurns.h"
#include "Support/TestScreenContext.h"

#include "UI/Menu.h"
#include "UI/ShownRecord.h"

#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>
#include <QScrollArea>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <memory>

using Keldora::UI::RecordRef;
using Keldora::UI::ShownRecord;

namespace {

// A view of one record that counts how often it was told that its record went.
struct CountingView {
    CountingView(KeldoraTest::TestContext &context, RecordRef record,
                 ShownRecord::Follow follow = ShownRecord::Follow::bySource)
        : shown(
            context, widget, std::move(record), [this] { ++told; }, follow)
    {
    }
    QWidget widget;
    int told = 0;
    ShownRecord shown;
};

TEST(RemovedRecords, TellsEachViewOfARecordThatWentOnceFromTheEventLoop)
{
    KeldoraTest::TestContext context;
    const RecordRef project{QStringLiteral("projects"), 7};
    CountingView page(context, project, ShownRecord::Follow::byItsReads);
    CountingView sheet(context, project);
    CountingView otherId(context, {QStringLiteral("projects"), 8});
    CountingView otherKind(context, {QStringLiteral("contacts"), 7});

    context.removedRecords().remove({project});
    EXPECT_EQ(page.told, 0) << "told inside the answer that told the source";
    KeldoraTest::turnEventLoop();
    EXPECT_EQ(page.told, 1);
    EXPECT_EQ(sheet.told, 1);
    EXPECT_TRUE(sheet.shown.isGone());
    EXPECT_EQ(otherId.told, 0);
    EXPECT_EQ(otherKind.told, 0);

    context.removedRecords().remove({project});
    KeldoraTest::turnEventLoop();
    EXPECT_EQ(page.told, 1) << "told twice";

    CountingView openedLater(context, project);
    EXPECT_EQ(openedLater.told, 0);
    KeldoraTest::turnEventLoop();
    EXPECT_EQ(openedLater.told, 1) << "a view opened on a record known gone is not told";
}

TEST(RemovedRecords, AReadOfEveryRecordOfAKindTellsTheViewsOfThoseItNoLongerLists)
{
    KeldoraTest::TestContext context;
    CountingView listed(context, {QStringLiteral("tasks"), 1});
    CountingView unlisted(context, {QStringLiteral("tasks"), 2});
    // Of another kind, with an id that the read of the tasks does not list.
    CountingView otherKind(context, {QStringLiteral("projects"), 2});
    context.removedRecords().listedAll(QStringLiteral("tasks"), {1, 3});
    KeldoraTest::turnEventLoop();
    EXPECT_EQ(listed.told, 0);
    EXPECT_EQ(unlisted.told, 1);
    EXPECT_EQ(otherKind.told, 0);
}

TEST(RemovedRecords, AViewThatTheTellingEndsIsNotTold)
{
    KeldoraTest::TestContext context;
    const RecordRef message{QStringLiteral("messages"), 4};
    QWidget readerWidget;
    QWidget replyWidget;
    int replyTold = 0;
    std::unique_ptr<ShownRecord> reply;
    // The reader, told first, closes the reply that answers its message.
    ShownRecord reader(context, readerWidget, message, [&reply] { reply.reset(); });
    reply = std::make_unique<ShownRecord>(context, replyWidget, message, [&replyTold] { ++replyTold; });
    context.removedRecords().remove({message});
    KeldoraTest::turnEventLoop();
    EXPECT_TRUE(reader.isGone());
    EXPECT_FALSE(reply);
    EXPECT_EQ(replyTold, 0);
}

TEST(RemovedRecords, AfterAChangeItReadsOnceEachRecordInSightThatNoViewReadsItself)
{
    KeldoraTest::TestContext context;
    QList<RecordRef> read;
    context.removedRecords().setProbe(
        [&read](Client &, Keldora::UI::RemovedRecords &, const RecordRef &record) -> QCoro::Task<> {
            read.append(record);
            co_return;
        },
        &context.api());
    const auto shownView = [&](RecordRef record, ShownRecord::Follow follow = ShownRecord::Follow::bySource) {
        auto view = std::make_unique<CountingView>(context, std::move(record), follow);
        view->widget.show();
        return view;
    };
    const auto sheet = shownView({QStringLiteral("projects"), 1});
    const auto secondSheet = shownView({QStringLiteral("projects"), 1});
    const auto page = shownView({QStringLiteral("projects"), 2}, ShownRecord::Follow::byItsReads);
    const auto sheetOverThePage = shownView({QStringLiteral("projects"), 2});
    const auto otherKind = shownView({QStringLiteral("contacts"), 4});
    CountingView closed(context, {QStringLiteral("projects"), 3});

    context.announceChange({"projects"});
    KeldoraTest::turnEventLoop();
    EXPECT_EQ(read, (QList<RecordRef>{{QStringLiteral("projects"), 1}}));
}

TEST(RemovedRecords, AMenuOfARecordThatWentCloses)
{
    KeldoraTest::TestContext context;
    QWidget opener;
    opener.show();
    const QPointer<Keldora::UI::Menu> menu = Keldora::UI::windowMenu(opener);
    menu->shows(context, {QStringLiteral("projects"), 5});
    menu->entry(QStringLiteral("Öffnen"), &opener, [] {});
    menu->popup(opener.mapToGlobal(QPoint(4, 4)));
    ASSERT_TRUE(menu->isVisible());
    context.removedRecords().remove({{QStringLiteral("projects"), 6}});
    KeldoraTest::turnEventLoop();
    ASSERT_TRUE(menu);
    EXPECT_TRUE(menu->isVisible()) << "the menu of another record closed";
    context.removedRecords().remove({{QStringLiteral("projects"), 5}});
    KeldoraTest::turnEventLoop();
    EXPECT_TRUE(!menu || !menu->isVisible());
}

TEST(RemovedRecords, AWithdrawnViewOffersOnlyWhatIsKeptAndStillScrolls)
{
    QWidget sheet;
    auto *layout = new QVBoxLayout(&sheet);
    auto *field = new QLineEdit(QStringLiteral("getippt"), &sheet);
    auto *save = new QPushButton(QStringLiteral("Sichern"), &sheet);
    auto *cancel = new QPushButton(QStringLiteral("Abbrechen"), &sheet);
    auto *notice = Keldora::UI::goneNotice(&sheet);
    auto *area = new QScrollArea(&sheet);
    auto *content = new QWidget;
    auto *inside = new QPushButton(QStringLiteral("Bearbeiten"), content);
    area->setWidget(content);
    for (QWidget *each : std::initializer_list<QWidget *>{field, save, cancel, notice, area})
        layout->addWidget(each);
    Keldora::UI::keepThroughRemoval(*cancel);

    Keldora::UI::withdraw(sheet);
    EXPECT_FALSE(field->isEnabled());
    EXPECT_EQ(field->text(), QStringLiteral("getippt"));
    EXPECT_FALSE(save->isEnabled());
    EXPECT_FALSE(inside->isEnabled());
    EXPECT_TRUE(cancel->isEnabled());
    EXPECT_TRUE(notice->isEnabled());
    EXPECT_TRUE(area->isEnabled()) << "what the page shows can no longer be scrolled to";
    EXPECT_TRUE(area->verticalScrollBar()->isEnabled());
    auto *later = new QPushButton(QStringLiteral("Später gebaut"), content);
    EXPECT_FALSE(later->isEnabled()) << "a control built after the withdrawal acts";
}

} // namespace
