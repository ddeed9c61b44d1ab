// Every scroll area keeps what lies under the resting pointer where it is, by what it is and without
// being told: the row of a table, a list or a tree while rows come above it (at the top too, where the
// view takes room below its rows), go above it (at the top too, where it takes room above them), come
// below it and come anew with a reset of the model, and a page's row while one comes above it; a click
// where the pointer rests acts on that row; once the pointer left, the rows move as they come, and the
// room goes. A row shows as hovered only where it lies under the pointer now.
#include "UI/ViewPlace.h"

#include "Support/EventTurns.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QListView>
#include <QTableView>
#include <QTreeView>
#include <QTest>
#include <QVBoxLayout>
#include <QWheelEvent>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

constexpr int idRole = Qt::UserRole + 1;
constexpr int firstId = 100;

QList<QStandardItem *> recordRow(int id)
{
    auto *item = new QStandardItem(QStringLiteral("Eintrag %1").arg(id));
    item->setData(id, idRole);
    return {item};
}

// What the rows look like on the screen: whether each record's row was drawn hovered as it was last
// painted.
class HoverRecorder : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        hovered[index.data(idRole).toInt()] = option.state.testFlag(QStyle::State_MouseOver);
        QStyledItemDelegate::paint(painter, option, index);
    }

    mutable QHash<int, bool> hovered;
};

// The kinds of item views, each of which keeps the rule by what it is.
struct ViewKind {
    const char *name;
    std::function<QAbstractItemView *(QWidget &)> make;
};

template <typename View>
QAbstractItemView *made(QWidget &window)
{
    return new View(&window);
}

const ViewKind viewKinds[] = {{"a table", made<QTableView>}, {"a list", made<QListView>}, {"a tree", made<QTreeView>}};

// A table (or another kind of view) of `rows` records in a window of its own, shown.
struct RecordView {
    explicit RecordView(int rows, const ViewKind &kind = viewKinds[0], Qt::ScrollBarPolicy bar = Qt::ScrollBarAsNeeded)
        : view(kind.make(window))
    {
        for (int row = 0; row < rows; ++row)
            model.appendRow(recordRow(firstId + row));
        window.resize(400, 300);
        auto *layout = new QVBoxLayout(&window);
        layout->addWidget(view);
        view->setVerticalScrollBarPolicy(bar);
        view->viewport()->setAttribute(Qt::WA_Hover);
        view->setItemDelegate(delegate);
        view->setModel(&model);
        Keldora::UI::setRowAnchors(*view, idRole);
        window.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&window));
    }

    // The pointer onto the row of the record `id`, from outside the table, as a person's comes.
    void restOn(int id)
    {
        QTest::mouseMove(window.windowHandle(), QPoint(1, 1));
        const QModelIndex row = model.match(model.index(0, 0), idRole, id, 1, Qt::MatchExactly).value(0);
        view->scrollTo(row);
        KeldoraTest::turnEventLoop();
        pointer = view->viewport()->mapTo(&window, view->visualRect(row).center());
        QTest::mouseMove(window.windowHandle(), pointer);
        KeldoraTest::turnEventLoop();
    }

    // The record of the row under the resting pointer, and where that row lies in the window.
    std::pair<QVariant, QRect> underThePointer() const
    {
        const QModelIndex row = view->indexAt(view->viewport()->mapFrom(&window, pointer));
        const QRect place = view->visualRect(row);
        return {row.data(idRole), QRect(view->viewport()->mapTo(&window, place.topLeft()), place.size())};
    }

    // The records whose rows show as hovered among those in sight.
    QList<int> shownHovered() const
    {
        QList<int> shown;
        for (int row = 0; row < model.rowCount(); ++row) {
            const QModelIndex index = model.index(row, 0);
            const int id = index.data(idRole).toInt();
            if (view->visualRect(index).intersects(view->viewport()->rect()) && delegate->hovered.value(id))
                shown.append(id);
        }
        return shown;
    }

    QWidget window;
    QAbstractItemView *view;
    HoverRecorder *delegate = new HoverRecorder(view);
    QStandardItemModel model;
    QPoint pointer;
};

struct TableCase {
    const char *name;
    int rows;
    int restingOn;
    int scrolledTo; // the record at the table's top, 0 where it stands at its top
    std::function<void(QStandardItemModel &)> change;
};

void PrintTo(const TableCase &row, std::ostream *out)
{
    *out << row.name;
}

void insertAt(QStandardItemModel &model, int row, int id)
{
    model.insertRow(row, recordRow(id));
}

const TableCase tableCases[] = {
    {"a row above, at the top of a short table", 5, 102, 0, [](auto &model) { insertAt(model, 0, 1); }},
    {"two rows above, at the top of a long table", 40, 103, 0,
     [](auto &model) {
         insertAt(model, 0, 1);
         insertAt(model, 1, 2);
     }},
    {"a row above, scrolled", 40, 120, 115, [](auto &model) { insertAt(model, 3, 1); }},
    {"a row below", 40, 103, 0, [](auto &model) { insertAt(model, 10, 1); }},
    {"a row above went, scrolled", 40, 120, 115, [](auto &model) { model.removeRow(2); }},
    {"a row above went, at the top", 5, 102, 0, [](auto &model) { model.removeRow(0); }},
    {"two rows above went, at the top of a long table", 40, 103, 0, [](auto &model) { model.removeRows(0, 2); }},
    {"a row above went, scrolled by one row", 40, 103, 101, [](auto &model) { model.removeRow(0); }},
    {"two rows above went, scrolled by one row", 40, 103, 101,
     [](auto &model) {
         model.removeRow(2);
         model.removeRow(0);
     }},
    {"a reset with a row above, scrolled", 40, 120, 115,
     [](auto &model) {
         QList<QList<QStandardItem *>> rows;
         rows.append(recordRow(1));
         for (int row = 0; row < model.rowCount(); ++row)
             rows.append(recordRow(model.index(row, 0).data(idRole).toInt()));
         model.clear();
         for (const QList<QStandardItem *> &row : std::as_const(rows))
             model.appendRow(row);
     }},
};

class RowUnderThePointer : public testing::TestWithParam<TableCase> {};

TEST_P(RowUnderThePointer, StaysWhereItIsWhateverChangesAroundIt)
{
    const TableCase &row = GetParam();
    for (const ViewKind &kind : viewKinds) {
        SCOPED_TRACE(kind.name);
        RecordView table(row.rows, kind);
        if (row.scrolledTo != 0) {
            const QModelIndex top = table.model.index(row.scrolledTo - firstId, 0);
            table.view->scrollTo(top, QAbstractItemView::PositionAtTop);
            KeldoraTest::turnEventLoop();
        }
        table.restOn(row.restingOn);
        const auto before = table.underThePointer();
        ASSERT_EQ(before.first, row.restingOn);

        row.change(table.model);
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(table.window));
        KeldoraTest::turnEventLoop();
        EXPECT_EQ(table.underThePointer(), before) << row.name;
        // A click where the pointer rests acts on the record it came to rest on.
        QTest::mouseClick(table.view->viewport(), Qt::LeftButton, {},
                          table.view->viewport()->mapFrom(&table.window, table.pointer));
        EXPECT_EQ(table.view->currentIndex().data(idRole), row.restingOn) << row.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, RowUnderThePointer, testing::ValuesIn(tableCases));

// A row shows as hovered only where it lies under the pointer now: not where it lay as the pointer
// came to rest, nor once the pointer left the table or its window.
struct HoverCase {
    const char *name;
    int restingOn; // 0: on the blank below the rows
    int scrolledTo;
    Qt::ScrollBarPolicy bar;
    std::function<void(RecordView &)> change;
    bool pointerLeft = false;
};

void PrintTo(const HoverCase &row, std::ostream *out)
{
    *out << row.name;
}

void leaveTheWindow(RecordView &table)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&table.window, &leave);
}

const HoverCase hoverCases[] = {
    {"the pointer left the table", 102, 0, Qt::ScrollBarAsNeeded,
     [](RecordView &table) { QTest::mouseMove(table.window.windowHandle(), QPoint(1, 1)); }, true},
    {"the pointer left the window", 102, 0, Qt::ScrollBarAsNeeded, leaveTheWindow, true},
    {"a row came above, at the top", 102, 0, Qt::ScrollBarAsNeeded,
     [](RecordView &table) { insertAt(table.model, 0, 1); }},
    {"a row came above, scrolled", 120, 115, Qt::ScrollBarAsNeeded,
     [](RecordView &table) { insertAt(table.model, 3, 1); }},
    {"a row above went, at the top", 103, 0, Qt::ScrollBarAsNeeded,
     [](RecordView &table) { table.model.removeRow(0); }},
    {"a row above went, scrolled", 120, 115, Qt::ScrollBarAsNeeded,
     [](RecordView &table) { table.model.removeRow(2); }},
    {"a row came above in a table that scrolls no rows", 102, 0, Qt::ScrollBarAlwaysOff,
     [](RecordView &table) { insertAt(table.model, 0, 1); }},
    {"a row came above the blank below the rows", 0, 0, Qt::ScrollBarAsNeeded,
     [](RecordView &table) { insertAt(table.model, 0, 1); }},
    {"the rows scrolled under the resting pointer", 120, 115, Qt::ScrollBarAsNeeded,
     [](RecordView &table) {
         QScrollBar *bar = table.view->verticalScrollBar();
         bar->setValue(bar->value() + 3 * table.view->visualRect(table.model.index(0, 0)).height());
     }},
};

class HoverUnderThePointer : public testing::TestWithParam<HoverCase> {};

TEST_P(HoverUnderThePointer, ShowsOnlyOnTheRowThatLiesThereNow)
{
    const HoverCase &row = GetParam();
    for (const ViewKind &kind : viewKinds) {
        SCOPED_TRACE(kind.name);
        RecordView table(row.scrolledTo == 0 ? 5 : 40, kind, row.bar);
        if (row.scrolledTo != 0) {
            table.view->scrollTo(table.model.index(row.scrolledTo - firstId, 0), QAbstractItemView::PositionAtTop);
            KeldoraTest::turnEventLoop();
        }
        if (row.restingOn != 0) {
            table.restOn(row.restingOn);
        } else {
            // From the last row straight down onto the blank below it.
            table.restOn(firstId + table.model.rowCount() - 1);
            table.pointer += QPoint(0, table.view->visualRect(table.model.index(0, 0)).height());
            QTest::mouseMove(table.window.windowHandle(), table.pointer);
            KeldoraTest::turnEventLoop();
        }
        ASSERT_EQ(table.shownHovered(), row.restingOn == 0 ? QList<int>() : QList<int>{row.restingOn});

        row.change(table);
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(table.window));
        KeldoraTest::turnEventLoop();
        const QVariant under = table.underThePointer().first;
        const QList<int> expected = row.pointerLeft || !under.isValid() ? QList<int>() : QList<int>{under.toInt()};
        EXPECT_EQ(table.shownHovered(), expected) << row.name;
    }
}

INSTANTIATE_TEST_SUITE_P(Changes, HoverUnderThePointer, testing::ValuesIn(hoverCases));

// The room a table at its top takes above its rows, where a row above the resting pointer went, goes
// as the pointer leaves and as the person scrolls down past it: at the top again, no blank stays.
TEST(RowUnderThePointer, GivesTheRoomAboveBackOnceThePointerLeftOrThePersonScrolled)
{
    const std::pair<const char *, std::function<void(RecordView &)>> ways[] = {
        {"the pointer left", leaveTheWindow},
        {"the person scrolled down",
         [](RecordView &table) {
             QWidget *viewport = table.view->viewport();
             const QPoint at = viewport->mapFrom(&table.window, table.pointer);
             QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, -120), Qt::NoButton, Qt::NoModifier,
                               Qt::NoScrollPhase, false);
             QCoreApplication::sendEvent(viewport, &wheel);
         }},
    };
    for (const auto &[name, giveBack] : ways) {
        for (const ViewKind &kind : viewKinds) {
            SCOPED_TRACE(testing::Message() << name << ", " << kind.name);
            RecordView table(40, kind);
            table.restOn(102);
            const auto before = table.underThePointer();
            table.model.removeRow(0);
            ASSERT_TRUE(KeldoraTest::layoutsHoldStill(table.window));
            KeldoraTest::turnEventLoop();
            ASSERT_EQ(table.underThePointer(), before) << "no room above the rows";

            giveBack(table);
            KeldoraTest::turnEventLoop();
            QScrollBar *bar = table.view->verticalScrollBar();
            bar->setValue(bar->minimum());
            KeldoraTest::turnEventLoop();
            EXPECT_EQ(table.view->visualRect(table.model.index(0, 0)).top(), 0) << "a blank stayed above the rows";
        }
    }
}

// Once the pointer left the window, a row that comes above moves the rest down, and the room taken
// for the pointer goes: the table reaches no further than its rows.
TEST(RowUnderThePointer, MovesAsRowsComeOnceThePointerLeft)
{
    RecordView table(5);
    table.restOn(102);
    insertAt(table.model, 0, 1);
    ASSERT_TRUE(QTest::qWaitFor([&] { return table.view->verticalScrollBar()->maximum() > 0; }))
        << "no room below the rows";
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&table.window, &leave);
    KeldoraTest::turnEventLoop();
    EXPECT_EQ(table.view->verticalScrollBar()->maximum(), 0) << "the room stayed";
    EXPECT_EQ(table.view->verticalScrollBar()->value(), 0);
    const auto before = table.underThePointer();
    insertAt(table.model, 0, 2);
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(table.window));
    KeldoraTest::turnEventLoop();
    EXPECT_NE(table.underThePointer().first, before.first) << "held with the pointer gone";
}

// A banner that comes above the table, at its top and scrolled, takes no room from the row under the
// resting pointer: the table scrolls by as much.
TEST(RowUnderThePointer, StaysWhereItIsAsABannerComesAboveTheTable)
{
    for (const int scrolledTo : {0, 115}) {
        SCOPED_TRACE(scrolledTo);
        RecordView table(40);
        if (scrolledTo != 0) {
            table.view->scrollTo(table.model.index(scrolledTo - firstId, 0), QAbstractItemView::PositionAtTop);
            KeldoraTest::turnEventLoop();
        }
        table.restOn(scrolledTo == 0 ? 102 : 120);
        const auto before = table.underThePointer();
        auto *banner = new QLabel(QStringLiteral("Neu von nebenan"));
        banner->setMinimumHeight(48);
        static_cast<QVBoxLayout *>(table.window.layout())->insertWidget(0, banner);
        ASSERT_TRUE(KeldoraTest::layoutsHoldStill(table.window));
        KeldoraTest::turnEventLoop();
        EXPECT_EQ(table.underThePointer(), before);
    }
}

// A page's row under the resting pointer stays where it is as a row comes above it at the page's top.
TEST(PageUnderThePointer, StaysWhereItIsAsARowComesAbove)
{
    QWidget window;
    window.resize(400, 300);
    auto *outer = new QVBoxLayout(&window);
    auto *area = new QScrollArea(&window);
    area->setWidgetResizable(true);
    outer->addWidget(area);
    auto *page = new QWidget;
    auto *rows = new QVBoxLayout(page);
    for (int row = 0; row < 3; ++row)
        rows->addWidget(new QLabel(QStringLiteral("Zeile %1").arg(row)));
    rows->addStretch();
    area->setWidget(page);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    auto *resting = page->findChildren<QLabel *>().at(1);
    QTest::mouseMove(window.windowHandle(), QPoint(1, 1));
    const QPoint pointer = resting->mapTo(&window, resting->rect().center());
    QTest::mouseMove(window.windowHandle(), pointer);
    KeldoraTest::turnEventLoop();
    const int top = resting->mapTo(&window, QPoint()).y();

    rows->insertWidget(0, new QLabel(QStringLiteral("Von nebenan")));
    ASSERT_TRUE(KeldoraTest::layoutsHoldStill(window));
    KeldoraTest::turnEventLoop();
    EXPECT_EQ(resting->mapTo(&window, QPoint()).y(), top);
    EXPECT_EQ(window.childAt(pointer), resting);
}

} // namespace
