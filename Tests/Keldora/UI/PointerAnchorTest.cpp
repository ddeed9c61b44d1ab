// Every scroll area keeps what lies under the resting pointer where it is, by what it is and without
// being told: a table's row while rows come above it (at the top too, where the table takes room below
// its rows), go above it, come below it and come anew with a reset of the model, and a page's row while
// one comes above it; once the pointer left, the rows move as they come, and the room goes.
#include "UI/ViewPlace.h"

#include "Support/EventTurns.h"

#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QTest>
#include <QVBoxLayout>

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

// A table of `rows` records in a window of its own, shown.
struct Table {
    explicit Table(int rows, Qt::ScrollBarPolicy bar = Qt::ScrollBarAsNeeded)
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
    std::pair<QVariant, int> underThePointer() const
    {
        const QModelIndex row = view->indexAt(view->viewport()->mapFrom(&window, pointer));
        return {row.data(idRole), view->viewport()->mapTo(&window, view->visualRect(row).topLeft()).y()};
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
    QTableView *view = new QTableView(&window);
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
    Table table(row.rows);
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
}

INSTANTIATE_TEST_SUITE_P(Changes, RowUnderThePointer, testing::ValuesIn(tableCases));

// A row shows as hovered only where it lies under the pointer now: not where it lay as the pointer
// came to rest, nor once the pointer left the table or its window.
struct HoverCase {
    const char *name;
    int restingOn; // 0: on the blank below the rows
    int scrolledTo;
    Qt::ScrollBarPolicy bar;
    std::function<void(Table &)> change;
    bool pointerLeft = false;
};

void PrintTo(const HoverCase &row, std::ostream *out)
{
    *out << row.name;
}

void leaveTheWindow(Table &table)
{
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(&table.window, &leave);
}

const HoverCase hoverCases[] = {
    {"the pointer left the table", 102, 0, Qt::ScrollBarAsNeeded,
     [](Table &table) { QTest::mouseMove(table.window.windowHandle(), QPoint(1, 1)); }, true},
    {"the pointer left the window", 102, 0, Qt::ScrollBarAsNeeded, leaveTheWindow, true},
    {"a row came above, at the top", 102, 0, Qt::ScrollBarAsNeeded, [](Table &table) { insertAt(table.model, 0, 1); }},
    {"a row came above, scrolled", 120, 115, Qt::ScrollBarAsNeeded, [](Table &table) { insertAt(table.model, 3, 1); }},
    {"a row above went, at the top", 103, 0, Qt::ScrollBarAsNeeded, [](Table &table) { table.model.removeRow(0); }},
    {"a row above went, scrolled", 120, 115, Qt::ScrollBarAsNeeded, [](Table &table) { table.model.removeRow(2); }},
    {"a row came above in a table that scrolls no rows", 102, 0, Qt::ScrollBarAlwaysOff,
     [](Table &table) { insertAt(table.model, 0, 1); }},
    {"a row came above the blank below the rows", 0, 0, Qt::ScrollBarAsNeeded,
     [](Table &table) { insertAt(table.model, 0, 1); }},
};

class HoverUnderThePointer : public testing::TestWithParam<HoverCase> {};

TEST_P(HoverUnderThePointer, ShowsOnlyOnTheRowThatLiesThereNow)
{
    const HoverCase &row = GetParam();
    Table table(row.scrolledTo == 0 ? 5 : 40, row.bar);
    if (row.scrolledTo != 0) {
        table.view->scrollTo(table.model.index(row.scrolledTo - firstId, 0), QAbstractItemView::PositionAtTop);
        KeldoraTest::turnEventLoop();
    }
    if (row.restingOn != 0) {
        table.restOn(row.restingOn);
    } else {
        // From the last row straight down onto the blank below it.
        table.restOn(firstId + table.model.rowCount() - 1);
        table.pointer += QPoint(0, table.view->rowHeight(0));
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

INSTANTIATE_TEST_SUITE_P(Changes, HoverUnderThePointer, testing::ValuesIn(hoverCases));

// Once the pointer left the window, a row that comes above moves the rest down, and the room taken
// for the pointer goes: the table reaches no further than its rows.
TEST(RowUnderThePointer, MovesAsRowsComeOnceThePointerLeft)
{
    Table table(5);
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
        Table table(40);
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
