// The loading wrapper and the action runner, over a context of their own.
#include "Support/Await.h"
#include "Support/DoubleClickScope.h"
#include "Support/Printers.h"
#include "Support/TestScreenContext.h"

#include "UI/Alerts.h"
#include "UI/Loadable.h"
#include "UI/Perform.h"
#include "UI/Prompts.h"
#include "UI/PartSwap.h"
#include "UI/RebuiltRow.h"
#include "UI/RowsById.h"
#include "UI/SheetHost.h"
#include "UI/TabRow.h"
#include "UI/ViewPlace.h"

#include "KeldoraKit/Models.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Runtime/DecodingError.h"
#include "KeldoraAPI/Runtime/FutureResult.h"
#include "KeldoraAPI/Runtime/InThreadPool.h"
#include "KeldoraAPI/Runtime/Pause.h"
#include "KeldoraAPI/Runtime/SignalOrDeletion.h"

#include <QAbstractListModel>
#include <QAction>
#include <QApplication>
#include <QCoroSignal>
#include <qcorotimer.h>
#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QListWidget>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QTableView>
#include <QVBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QTimer>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace Keldora::UI;
using KeldoraKit::APIError;
using KeldoraTest::TestContext;

namespace {

// What the loads answer: from the cache (none: a miss) and from the server (none: a failure).
struct Answers {
    std::optional<int> cached;
    std::optional<int> fresh;
    int loads = 0;
    // When given, the server answers only once this timer has fired.
    QTimer *serverHeldBy = nullptr;
};

std::unique_ptr<Loadable<int>> makeLoadable(TestContext &context, Answers &answers)
{
    return std::make_unique<Loadable<int>>(
        context,
        [&context, &answers](Client &api) -> QCoro::Task<int> {
            const bool fromCache = &api == &context.cachedApi();
            if (!fromCache) {
                ++answers.loads;
                if (answers.serverHeldBy) {
                    auto released = qCoro(answers.serverHeldBy, &QTimer::timeout);
                    co_await std::move(released);
                }
            }
            const std::optional<int> answer = fromCache ? answers.cached : answers.fresh;
            if (!answer)
                throw fromCache ? APIError::offline()
                                : APIError(500, QStringLiteral("http_500"), QStringLiteral("Kaputt."));
            co_return *answer;
        },
        [](const int &value, QWidget *parent) { return new QLabel(QString::number(value), parent); },
        QStringLiteral("Int"));
}

QString shownText(const Loadable<int> &loadable)
{
    const auto labels = loadable.findChildren<QLabel *>();
    for (const QLabel *label : labels) {
        if (label->isVisible())
            return label->text();
    }
    return {};
}

TEST(Loading, CacheFirstThenTheServer)
{
    TestContext context;
    QTimer server;
    server.setSingleShot(true);
    Answers answers{.cached = 1, .fresh = 2, .serverHeldBy = &server};
    const auto loadable = makeLoadable(context, answers);
    EXPECT_EQ(loadable->showing(), LoadableBase::Showing::skeleton);
    loadable->show();
    // The cached value shows while the server has yet to answer.
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadable->value() == 1; }, 2'000));
    EXPECT_EQ(loadable->showing(), LoadableBase::Showing::content);
    EXPECT_EQ(shownText(*loadable), QStringLiteral("1"));
    EXPECT_EQ(answers.loads, 1);

    server.start(0);
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadable->value() == 2; }, 2'000));
    EXPECT_EQ(loadable->showing(), LoadableBase::Showing::content);
    EXPECT_EQ(shownText(*loadable), QStringLiteral("2"));
}

TEST(Loading, FailureWithoutValueShowsTheError)
{
    TestContext context;
    Answers answers;
    const auto loadable = makeLoadable(context, answers);
    loadable->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadable->error().has_value(); }, 2'000));
    EXPECT_EQ(loadable->error(), QStringLiteral("Kaputt."));
    EXPECT_EQ(loadable->showing(), LoadableBase::Showing::error);
    EXPECT_EQ(context.reports, QStringList{QStringLiteral("Loadable<Int>")});

    // The counter changes: the wrapper loads again and now shows the value.
    answers.fresh = 7;
    context.reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadable->value() == 7; }, 2'000));
    EXPECT_EQ(loadable->showing(), LoadableBase::Showing::content);
}

TEST(Loading, FailureWithValueKeepsTheContent)
{
    TestContext context;
    Answers answers{.fresh = 3};
    const auto loadable = makeLoadable(context, answers);
    loadable->show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadable->value() == 3; }, 2'000));
    answers.fresh.reset();
    context.reloadEverything();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !context.reports.isEmpty(); }, 2'000));
    EXPECT_EQ(loadable->showing(), LoadableBase::Showing::content);
    EXPECT_EQ(loadable->value(), 3);
    EXPECT_FALSE(loadable->error().has_value());
}

// A load that answers what `value` holds at the time, with nothing cached: one content per load.
template <class T>
typename Loadable<T>::Load fromTheServerOnly(TestContext &context, const T &value)
{
    return [&context, &value](Client &api) -> QCoro::Task<T> {
        if (&api == &context.cachedApi())
            throw APIError::offline();
        co_return value;
    };
}

// A scroll area over a page of 40 lines of text in a column.
QScrollArea *scrolledLines(QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    auto *page = new QWidget(scroll);
    auto *column = new QVBoxLayout(page);
    for (int index = 0; index < 40; ++index)
        column->addWidget(new QLabel(QStringLiteral("Zeile %1").arg(index), page));
    scroll->setWidget(page);
    return scroll;
}

// The content built from a new value stands where the user had scrolled the old one: an outer scroll
// area and a list inside it, each at its own place, also when the new content's list is longer.
TEST(Loading, ANewValueKeepsThePlacesScrolledTo)
{
    TestContext context;
    int rows = 200;
    Loadable<int> loadable(
        context, fromTheServerOnly(context, rows),
        [](const int &count, QWidget *parent) -> QWidget * {
            QScrollArea *scroll = scrolledLines(parent);
            auto *list = new QListWidget(scroll->widget());
            list->setFixedHeight(120);
            for (int index = 0; index < count; ++index)
                list->addItem(QStringLiteral("Eintrag %1").arg(index));
            scroll->widget()->layout()->addWidget(list);
            return scroll;
        },
        QStringLiteral("Rows"));
    loadable.resize(400, 300);
    loadable.show();
    ASSERT_TRUE(QTest::qWaitFor([&] { return loadable.findChild<QListWidget *>(); }, 2'000));
    const auto outer = [&] { return loadable.findChild<QScrollArea *>()->verticalScrollBar(); };
    const auto inner = [&] { return loadable.findChild<QListWidget *>()->verticalScrollBar(); };
    ASSERT_TRUE(QTest::qWaitFor([&] { return outer()->maximum() > 200 && inner()->maximum() > 50; }, 2'000));
    outer()->setValue(200);
    inner()->setValue(50);

    const QPointer<QScrollArea> old = loadable.findChild<QScrollArea *>();
    rows = 300;
    context.reloadEverything();
    ASSERT_TRUE(
        QTest::qWaitFor([&] { return old.isNull() && loadable.findChild<QListWidget *>()->count() == 300; }, 2'000));
    EXPECT_TRUE(QTest::qWaitFor([&] { return outer()->value() == 200 && inner()->value() == 50; }, 2'000))
        << outer()->value() << " " << inner()->value();
}

// The sideways place of a page wider than its window is put back with the place down the page, also
// where the page stood at its top, one point from its left edge and at its right end.
TEST(Loading, ANewValueKeepsTheSidewaysPlace)
{
    const struct {
        const char *name;
        int down;
        int sideways; // -1: the right end
    } rows[] = {
        {"sideways at the top", 0, 150},
        {"down and sideways", 200, 150},
        {"at the right end", 200, -1},
        {"one point from the left edge", 0, 1},
    };
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        TestContext context;
        int width = 1200;
        Loadable<int> loadable(
            context, fromTheServerOnly(context, width),
            [](const int &wide, QWidget *parent) -> QWidget * {
                QScrollArea *scroll = scrolledLines(parent);
                scroll->widget()->setMinimumWidth(wide);
                return scroll;
            },
            QStringLiteral("Wide"));
        loadable.resize(400, 300);
        loadable.show();
        const auto bar = [&](Qt::Orientation orientation) -> QScrollBar * {
            auto *scroll = loadable.findChild<QScrollArea *>();
            if (!scroll)
                return nullptr;
            return orientation == Qt::Horizontal ? scroll->horizontalScrollBar() : scroll->verticalScrollBar();
        };
        // Laid out in the wrapper's width, with both bars.
        const auto laidOut = [&](int sideways) {
            const auto *scroll = loadable.findChild<QScrollArea *>();
            return scroll && scroll->width() == loadable.width() && bar(Qt::Horizontal)->maximum() >= sideways
                && bar(Qt::Vertical)->maximum() > 200;
        };
        ASSERT_TRUE(QTest::qWaitFor([&] { return laidOut(500); }, 2'000));
        const int sideways = row.sideways < 0 ? bar(Qt::Horizontal)->maximum() : row.sideways;
        bar(Qt::Vertical)->setValue(row.down);
        bar(Qt::Horizontal)->setValue(sideways);

        const QPointer<QScrollArea> old = loadable.findChild<QScrollArea *>();
        context.reloadEverything();
        ASSERT_TRUE(QTest::qWaitFor([&] { return old.isNull() && laidOut(sideways); }, 2'000));
        EXPECT_TRUE(QTest::qWaitFor(
            [&] { return bar(Qt::Vertical)->value() == row.down && bar(Qt::Horizontal)->value() == sideways; }, 2'000))
            << bar(Qt::Vertical)->value() << " " << bar(Qt::Horizontal)->value();
    }
}

// A page of records, one row 40 points high each, that names what it shows and anchors its rows.
struct RecordPage {
    QString shown;
    QList<int> records;
};

constexpr int rowHeight = 40;

QWidget *recordPage(const RecordPage &page, QWidget *parent)
{
    auto *scroll = new QScrollArea(parent);
    scroll->setWidgetResizable(true);
    auto *canvas = new QWidget(scroll);
    auto *column = new QVBoxLayout(canvas);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    for (const int record : page.records) {
        auto *row = new QLabel(QStringLiteral("Datensatz %1").arg(record), canvas);
        row->setFixedHeight(rowHeight);
        setPlaceAnchor(*row, QString::number(record));
        column->addWidget(row);
    }
    scroll->setWidget(canvas);
    setShownThing(*scroll, page.shown);
    return scroll;
}

QList<int> recordsFrom(int first, int last)
{
    QList<int> records;
    for (int record = first; record <= last; ++record)
        records.append(record);
    return records;
}

// A record's row that takes newer values of its record in place and has a state of its own.
class RecordRow final : public QLabel, public ValueView<int> {
public:
    RecordRow(int record, QWidget *parent)
        : QLabel(parent)
    {
        setFixedHeight(rowHeight);
        setPlaceAnchor(*this, QString::number(record));
        showValue(record);
    }
    void showValue(const int &record) override
    {
        setText(QStringLiteral("Datensatz %1").arg(record));
        ++updates;
    }

    int updates = 0;
    bool expanded = false;
};

// The same page as `recordPage`, built once and handed each newer page, its rows kept by record;
// counts the pages it was handed in `shown`.
class RecordPageView final : public QScrollArea, public ValueView<RecordPage> {
public:
    RecordPageView(int &shown, QWidget *parent)
        : QScrollArea(parent)
        , m_shown(shown)
        , m_rows(new RowsById<int>([](const int &record) { return qint64(record); },
                                   [](const int &record, QWidget *host) { return new RecordRow(record, host); }))
    {
        setWidgetResizable(true);
        m_rows->setSpacing(0);
        setWidget(m_rows);
    }
    void showValue(const RecordPage &page) override
    {
        m_rows->showValue(page.records);
        setShownThing(*this, page.shown);
        ++m_shown;
    }

private:
    int &m_shown;
    RowsById<int> *m_rows;
};

// The place is kept by the record at the top, not by the offset: the user stood 10 points into
// record 30, and the page comes again with other rows, in content built anew from each page and in
// content built once that takes each page in place.
TEST(Loading, ANewValueKeepsTheRecordAtTheTop)
{
    struct Case {
        const char *name;
        RecordPage next;
        int expected; // the scroll value, or -1 for the end of the page
    };
    const QList<int> hundred = recordsFrom(0, 99);
    QList<int> insertedAbove = hundred;
    insertedAbove.prepend(500);
    QList<int> withoutThirty = hundred;
    withoutThirty.removeAll(30);
    const Case cases[] = {
        {"another thing shown starts at its top", {QStringLiteral("b"), hundred}, 0},
        {"the same page stays where it was", {QStringLiteral("a"), hundred}, 30 * rowHeight + 10},
        {"a row inserted above keeps record 30 at the top", {QStringLiteral("a"), insertedAbove}, 31 * rowHeight + 10},
        {"record 30 gone: the one after it takes its place", {QStringLiteral("a"), withoutThirty}, 30 * rowHeight},
        {"record 30 and all about it gone: the top", {QStringLiteral("a"), recordsFrom(200, 299)}, 0},
        {"a page too short for the old place ends at its end", {QStringLiteral("a"), recordsFrom(23, 34)}, -1},
    };
    for (const bool builtOnce : {false, true}) {
        for (const Case &test : cases) {
            SCOPED_TRACE(std::string(builtOnce ? "built once: " : "built anew: ") + test.name);
            TestContext context;
            RecordPage page{QStringLiteral("a"), hundred};
            int shown = 0;
            const auto load = fromTheServerOnly(context, page);
            const std::unique_ptr<Loadable<RecordPage>> loadable = builtOnce
                ? std::make_unique<Loadable<RecordPage>>(
                    context, load, [&shown](QWidget *parent) { return new RecordPageView(shown, parent); },
                    QStringLiteral("Records"))
                : std::make_unique<Loadable<RecordPage>>(
                    context, load,
                    [&shown](const RecordPage &value, QWidget *parent) {
                        ++shown;
                        return recordPage(value, parent);
                    },
                    QStringLiteral("Records"));
            loadable->resize(400, 300);
            loadable->show();
            const auto area = [&] { return loadable->findChild<QScrollArea *>(); };
            const auto bar = [&] { return area()->verticalScrollBar(); };
            ASSERT_TRUE(QTest::qWaitFor([&] { return area() && bar()->maximum() > 30 * rowHeight; }, 2'000));
            bar()->setValue(30 * rowHeight + 10);

            const QPointer<QScrollArea> old = area();
            const int before = shown;
            page = test.next;
            context.reloadEverything();
            ASSERT_TRUE(QTest::qWaitFor(
                [&] { return shown > before && old.isNull() == !builtOnce && bar()->maximum() > 0; }, 2'000));
            const auto expected = [&] { return test.expected < 0 ? bar()->maximum() : test.expected; };
            EXPECT_TRUE(QTest::qWaitFor([&] { return bar()->value() == expected(); }, 2'000))
                << bar()->value() << " " << expected();
        }
    }
}

// A list of records by id whose every change resets the model, as the lists of the screens do.
class RecordRows final : public QAbstractListModel {
public:
    static constexpr int idRole = Qt::UserRole + 1;

    void setRecords(QList<int> records)
    {
        beginResetModel();
        m_records = std::move(records);
        endResetModel();
    }
    int rowCount(const QModelIndex &parent = {}) const override { return parent.isValid() ? 0 : int(m_records.size()); }
    QVariant data(const QModelIndex &index, int role) const override
    {
        if (!index.isValid())
            return {};
        if (role == idRole)
            return qint64(m_records.at(index.row()));
        return role == Qt::DisplayRole ? QVariant(QStringLiteral("Datensatz %1").arg(m_records.at(index.row())))
                                       : QVariant();
    }

private:
    QList<int> m_records;
};

// An item view keeps its current row, its selection and the record at its top across a reset of its
// model by the record id: a row inserted above, the top record removed, and the view at its top. As
// the screens' lists have them: a list scrolled by pixel (the contact and mail lists), one laid out in
// batches (a board's column), and a table scrolled by row (the task and workspace tables).
TEST(Loading, AResetKeepsTheRowsByRecordId)
{
    struct Case {
        const char *name;
        std::function<std::unique_ptr<QAbstractItemView>()> make;
    };
    const Case cases[] = {
        {"a list by pixel",
         [] {
             auto list = std::make_unique<QListView>();
             list->setUniformItemSizes(true);
             list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
             return std::unique_ptr<QAbstractItemView>(std::move(list));
         }},
        {"a list by pixel laid out in batches",
         [] {
             auto list = std::make_unique<QListView>();
             list->setLayoutMode(QListView::Batched);
             list->setBatchSize(40);
             list->setSpacing(4);
             list->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
             return std::unique_ptr<QAbstractItemView>(std::move(list));
         }},
        {"a table by row",
         [] {
             auto table = std::make_unique<QTableView>();
             table->setSelectionBehavior(QAbstractItemView::SelectRows);
             return std::unique_ptr<QAbstractItemView>(std::move(table));
         }},
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        RecordRows rows;
        rows.setRecords(recordsFrom(0, 99));
        const std::unique_ptr<QAbstractItemView> made = test.make();
        QAbstractItemView &view = *made;
        view.setModel(&rows);
        view.setSelectionMode(QAbstractItemView::ExtendedSelection);
        keepPlaceAcrossResets(view, RecordRows::idRole);
        view.resize(300, 200);
        view.show();
        const auto topRecord = [&] { return view.indexAt(QPoint(8, 8)).data(RecordRows::idRole).toInt(); };
        ASSERT_TRUE(QTest::qWaitFor([&] { return view.verticalScrollBar()->maximum() > 0; }, 2'000));
        view.selectionModel()->setCurrentIndex(rows.index(40), QItemSelectionModel::ClearAndSelect);
        view.selectionModel()->select(rows.index(42), QItemSelectionModel::Select);
        view.scrollTo(rows.index(30), QAbstractItemView::PositionAtTop);
        ASSERT_TRUE(QTest::qWaitFor([&] { return topRecord() == 30; }, 2'000)) << topRecord();
        // The pointer rests elsewhere: over the view, the row under it is what a reset keeps in place.
        QEvent left(QEvent::Leave);
        QCoreApplication::sendEvent(&view, &left);

        QList<int> insertedAbove = recordsFrom(0, 99);
        insertedAbove.prepend(500);
        rows.setRecords(insertedAbove);
        EXPECT_TRUE(QTest::qWaitFor([&] { return topRecord() == 30; }, 2'000)) << topRecord();
        EXPECT_EQ(view.currentIndex().data(RecordRows::idRole).toInt(), 40);
        QList<int> selected;
        for (const QModelIndex &index : view.selectionModel()->selectedIndexes())
            selected.append(index.data(RecordRows::idRole).toInt());
        std::sort(selected.begin(), selected.end());
        EXPECT_EQ(selected, (QList<int>{40, 42}));

        insertedAbove.removeAll(30);
        rows.setRecords(insertedAbove);
        EXPECT_TRUE(QTest::qWaitFor([&] { return topRecord() == 31; }, 2'000)) << topRecord();

        view.scrollToTop();
        insertedAbove.prepend(501);
        rows.setRecords(insertedAbove);
        EXPECT_TRUE(QTest::qWaitFor([&] { return topRecord() == 501; }, 2'000)) << "a view at its top stays there";
    }
}

// Rows by record id: each list of records after the first updates the rows of ids still listed (the
// same widgets, with their own state), makes rows for new ids, deletes those of gone ids, and shows
// them in the list's order.
TEST(RowsById, UpdatesAddsRemovesAndReordersTheRows)
{
    struct Record {
        qint64 id;
        QString text;
    };
    class Row final : public QLabel, public ValueView<Record> {
    public:
        Row(const Record &record, QWidget *parent)
            : QLabel(parent)
            , id(record.id)
        {
            showValue(record);
        }
        void showValue(const Record &record) override
        {
            setText(record.text);
            ++updates;
        }

        const qint64 id;
        int updates = 0;
        bool expanded = false;
    };
    struct Case {
        const char *name;
        QList<qint64> before;
        QList<qint64> after;
        QList<qint64> shown;
    };
    const Case cases[] = {
        {"the same ids update their rows", {1, 2, 3}, {1, 2, 3}, {1, 2, 3}},
        {"a new id at the end", {1, 2}, {1, 2, 3}, {1, 2, 3}},
        {"a new id at the top", {1, 2}, {0, 1, 2}, {0, 1, 2}},
        {"a new id between", {1, 2}, {1, 5, 2}, {1, 5, 2}},
        {"a gone id deletes its row", {1, 2, 3}, {1, 3}, {1, 3}},
        {"reordered", {1, 2, 3}, {3, 1, 2}, {3, 1, 2}},
        {"reordered, one gone and one new", {1, 2, 3}, {4, 3, 1}, {4, 3, 1}},
        {"all gone", {1, 2}, {}, {}},
        {"from none", {}, {1, 2}, {1, 2}},
        {"an id listed twice shows once, at its first place", {1}, {2, 1, 2}, {2, 1}},
    };
    const auto records = [](const QList<qint64> &ids, const QString &version) {
        QList<Record> list;
        for (const qint64 id : ids)
            list.append({id, QStringLiteral("%1 %2").arg(version).arg(id)});
        return list;
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        RowsById<Record> rows([](const Record &record) { return record.id; },
                              [](const Record &record, QWidget *parent) { return new Row(record, parent); });
        rows.show();
        rows.showValue(records(test.before, QStringLiteral("alt")));
        std::map<qint64, QPointer<Row>> first;
        for (const qint64 id : test.before) {
            auto *row = static_cast<Row *>(rows.row(id));
            ASSERT_NE(row, nullptr);
            row->expanded = true;
            first[id] = row;
        }

        rows.showValue(records(test.after, QStringLiteral("neu")));
        QList<qint64> shown;
        for (QWidget *widget : rows.rows()) {
            const auto *row = static_cast<Row *>(widget);
            shown.append(row->id);
            EXPECT_EQ(row->text(), QStringLiteral("neu %1").arg(row->id));
            EXPECT_EQ(rows.row(row->id), row);
            const bool kept = test.before.contains(row->id);
            EXPECT_EQ(row->expanded, kept) << row->id << ": a kept row keeps its own state, a new one starts afresh";
            EXPECT_EQ(row->updates, kept ? 2 : 1) << row->id;
            if (kept) {
                EXPECT_EQ(first[row->id].data(), row) << row->id;
            }
        }
        EXPECT_EQ(shown, test.shown);
        for (const auto &[id, row] : first) {
            if (!test.after.contains(id)) {
                EXPECT_EQ(rows.row(id), nullptr) << id;
                EXPECT_TRUE(QTest::qWaitFor([&] { return row.isNull(); }, 2'000)) << id << " is deleted";
            }
        }
    }
}

// A part built anew in the place of one that held the focus hands it to the control made at the same
// place, else to the new part itself, never on to what follows; a focus elsewhere stays where it is.
TEST(PartSwap, AFocusInTheReplacedPartGoesToTheControlAtItsPlace)
{
    struct Case {
        const char *name;
        int fieldsBefore;
        int focused; // the field that has the focus, -1 for the field outside the part
        int fieldsAfter;
        int expected; // the new part's field that gets it, -1 for the new part itself, -2 the field outside
    };
    const Case cases[] = {
        {"the same fields: the one at its place", 3, 1, 3, 1},
        {"the last field, as many after", 3, 2, 3, 2},
        {"fewer fields after: the part itself", 3, 2, 2, -1},
        {"no field after: the part itself", 1, 0, 0, -1},
        {"a focus outside stays", 2, -1, 2, -2},
    };
    const auto part = [](int fields, QWidget *parent) {
        auto *made = new QWidget(parent);
        auto *column = new QVBoxLayout(made);
        for (int field = 0; field < fields; ++field)
            column->addWidget(new QLineEdit(made));
        return made;
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *outside = new QLineEdit(&window);
        layout->addWidget(outside);
        QWidget *shown = part(test.fieldsBefore, &window);
        layout->addWidget(shown);
        layout->addWidget(new QLineEdit(&window)); // what follows the part
        window.show();
        // Active, as where a person types: hiding a part that holds the focus then moves it on.
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        (test.focused < 0 ? outside : shown->findChildren<QLineEdit *>().at(test.focused))->setFocus();
        QWidget *fresh = part(test.fieldsAfter, &window);
        swapPart(*layout, shown, fresh);
        QWidget *expected = test.expected == -2 ? outside
            : test.expected == -1               ? fresh
                                                : fresh->findChildren<QLineEdit *>().at(test.expected);
        EXPECT_EQ(window.focusWidget(), expected);
    }
}

// A focus in a part built anew follows its record and its control: a row of a record keeps it while
// rows come and go above, a named control while controls come before it; a record gone leaves it with
// the new part itself.
TEST(PartSwap, AFocusFollowsItsRecordAndItsControlIntoTheNewPart)
{
    struct Case {
        const char *name;
        QList<qint64> before;
        qint64 focusedRow;
        bool onButton; // the row's named button, else its field
        QList<qint64> after;
        bool kept; // the same record's same control has it, else the new part itself
    };
    const Case cases[] = {
        {"a row added above", {1, 2, 3}, 2, false, {4, 1, 2, 3}, true},
        {"a row deleted above", {1, 2, 3}, 3, true, {2, 3}, true},
        {"the rows in another order", {1, 2, 3}, 1, true, {3, 2, 1}, true},
        {"the last row, a row added below", {1, 2}, 2, false, {1, 2, 5}, true},
        {"its record gone", {1, 2, 3}, 2, false, {1, 3}, false},
        {"the only row gone", {7}, 7, true, {}, false},
    };
    // Rows of records, each a field, then a control added before the button in rows made after.
    const auto part = [](const QList<qint64> &rows, bool extra, QWidget *parent) {
        auto *made = new QWidget(parent);
        auto *column = new QVBoxLayout(made);
        for (const qint64 id : rows) {
            auto *row = new QWidget(made);
            setRecordIdentity(*row, id);
            auto *line = new QHBoxLayout(row);
            line->addWidget(new QLineEdit(row));
            if (extra)
                line->addWidget(new QPushButton(QStringLiteral("Öffnen"), row));
            auto *remove = new QPushButton(QStringLiteral("Löschen"), row);
            remove->setObjectName(QStringLiteral("remove"));
            line->addWidget(remove);
            column->addWidget(row);
        }
        return made;
    };
    const auto control = [](QWidget &shown, qint64 id, bool onButton) -> QWidget * {
        for (QWidget *row : shown.findChildren<QWidget *>(Qt::FindDirectChildrenOnly)) {
            if (row->property("keldoraRecordId").toLongLong() == id)
                return onButton ? static_cast<QWidget *>(row->findChild<QPushButton *>(QStringLiteral("remove")))
                                : row->findChild<QLineEdit *>();
        }
        return nullptr;
    };
    for (const Case &test : cases) {
        SCOPED_TRACE(test.name);
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        QWidget *shown = part(test.before, false, &window);
        layout->addWidget(shown);
        layout->addWidget(new QLineEdit(&window)); // what follows the part
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        control(*shown, test.focusedRow, test.onButton)->setFocus();
        QWidget *fresh = part(test.after, true, &window);
        swapPart(*layout, shown, fresh);
        QWidget *expected = test.kept ? control(*fresh, test.focusedRow, test.onButton) : fresh;
        ASSERT_NE(expected, nullptr);
        EXPECT_EQ(window.focusWidget(), expected);
    }
}

// A control that takes the focus by the Tab key alone (a tab of a tab row, a tool button) keeps it when
// its part is built anew, and a click on it leaves the focus in the field being edited.
TEST(PartSwap, AControlWithTabFocusOnlyKeepsItAndAClickOnItLeavesTheField)
{
    const struct {
        const char *name;
        std::function<void(QWidget &part)> fill;
    } controls[] = {
        {"a tab of a tab row",
         [](QWidget &part) {
             auto *tabs = new TabRow(&part);
             tabs->addTab(QStringLiteral("Übersicht"));
             tabs->addTab(QStringLiteral("Dateien"));
             part.layout()->addWidget(tabs);
         }},
        {"a tool button",
         [](QWidget &part) {
             auto *more = new QToolButton(&part);
             more->setText(QStringLiteral("Mehr"));
             part.layout()->addWidget(more);
         }},
    };
    for (const auto &control : controls) {
        SCOPED_TRACE(control.name);
        const auto part = [&](QWidget *parent) {
            auto *made = new QWidget(parent);
            new QVBoxLayout(made);
            control.fill(*made);
            return made;
        };
        const auto lastButton = [](QWidget &inside) { return inside.findChildren<QAbstractButton *>().last(); };
        QWidget window;
        auto *layout = new QVBoxLayout(&window);
        auto *field = new QLineEdit(&window);
        layout->addWidget(field);
        QWidget *shown = part(&window);
        layout->addWidget(shown);
        window.show();
        window.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
        lastButton(*shown)->setFocus(Qt::TabFocusReason);
        ASSERT_EQ(window.focusWidget(), lastButton(*shown));
        QWidget *fresh = part(&window);
        swapPart(*layout, shown, fresh);
        EXPECT_EQ(window.focusWidget(), lastButton(*fresh)) << "the focus went to the part";

        field->setFocus(Qt::MouseFocusReason);
        QTest::mouseClick(lastButton(*fresh), Qt::LeftButton);
        EXPECT_EQ(window.focusWidget(), field) << "the click took the focus from the field";
    }
}

// A row built from a record that holds no state of its own is built anew only for a changed record.
TEST(RebuiltRow, BuildsAnewOnlyForAChangedRecord)
{
    int built = 0;
    RebuiltRow<QString> row(
        [&built](const QString &text, QWidget *parent) {
            ++built;
            return new QLabel(text, parent);
        },
        QStringLiteral("alt"));
    QPointer<QLabel> first = row.findChild<QLabel *>();
    row.showValue(QStringLiteral("alt"));
    EXPECT_EQ(built, 1);
    EXPECT_FALSE(first.isNull());
    row.showValue(QStringLiteral("neu"));
    EXPECT_EQ(built, 2);
    EXPECT_TRUE(QTest::qWaitFor([&] { return first.isNull(); }, 2'000)) << "the row built before is deleted";
    ASSERT_NE(row.findChild<QLabel *>(), nullptr);
    EXPECT_EQ(row.findChild<QLabel *>()->text(), QStringLiteral("neu"));
}

// A row with nothing to show takes no room between its neighbours, not even the spacing around it; it
// shows again once it has something, and a row hidden otherwise stays hidden.
TEST(RebuiltRow, WithNothingToShowItTakesNoRoom)
{
    QWidget column;
    auto *layout = new QVBoxLayout(&column);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(20);
    auto *above = new QLabel(QStringLiteral("oben"), &column);
    auto *row = new RebuiltRow<std::optional<QString>>(
        [](const std::optional<QString> &text, QWidget *parent) {
            return text ? new QLabel(*text, parent) : noPart(parent);
        },
        &column);
    auto *below = new QLabel(QStringLiteral("unten"), &column);
    layout->addWidget(above);
    layout->addWidget(row);
    layout->addWidget(below);
    layout->addStretch(1);
    column.resize(200, 300);
    column.show();
    const auto gap = [&] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        layout->activate();
        return below->y() - (above->y() + above->height());
    };
    EXPECT_EQ(gap(), 20) << "before its first value";
    row->showValue(std::nullopt);
    EXPECT_EQ(gap(), 20) << "nothing to show";
    row->showValue(QStringLiteral("mitten"));
    EXPECT_TRUE(row->isVisible());
    EXPECT_EQ(gap(), 20 + row->height() + 20) << "something to show";
    row->showValue(std::nullopt);
    EXPECT_EQ(gap(), 20) << "nothing again";
    row->showValue(QStringLiteral("wieder"));
    row->hide();
    row->showValue(QStringLiteral("anders"));
    EXPECT_FALSE(row->isVisible()) << "hidden by its holder";
}

TEST(Actions, WhatAnActionWroteReloadsOnceAtItsEndAFailureAlerts)
{
    TestContext context;
    QStringList alerts;
    Alerts::install([&](const QString &title, const QString &text) { alerts.append(title + u'|' + text); });
    QList<KeldoraKit::ChangeSet> announced;
    QObject::connect(&context, &ScreenContext::changed, &context,
                     [&](const KeldoraKit::ChangeSet &changes) { announced.append(changes); });

    // Two writes in turns of the event loop of their own go out together once the action is over.
    perform(context, "first", [&context]() -> QCoro::Task<> {
        context.recordChange({"notes"});
        co_await QCoro::sleepFor(std::chrono::milliseconds(1));
        EXPECT_EQ(context.changeCount(), 0) << "held while the action runs";
        context.recordChange({"tasks"});
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return context.changeCount() == 1; }, 2'000));
    ASSERT_EQ(announced.size(), 1);
    EXPECT_EQ(announced.first().kinds(), (QSet<QString>{QStringLiteral("notes"), QStringLiteral("tasks")}));

    perform(context, "second", []() -> QCoro::Task<> {
        throw APIError(403, QStringLiteral("forbidden"), QStringLiteral("Dafür fehlt dir die Berechtigung."));
        co_return;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return !alerts.isEmpty(); }, 2'000));
    EXPECT_EQ(alerts, QStringList{QStringLiteral("Nicht möglich|Dafür fehlt dir die Berechtigung.")});
    EXPECT_EQ(context.reports, QStringList{QStringLiteral("Aktion")});
    EXPECT_EQ(context.changeCount(), 1);

    // A failure that is not the server's answer reads in German too; its detail goes to the report.
    perform(context, "third", []() -> QCoro::Task<> {
        throw KeldoraAPI::DecodingError(KeldoraAPI::DecodingError::Kind::typeMismatch, {QStringLiteral("result")},
                                        QStringLiteral("Expected to decode Int but found a string instead."));
        co_return;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.size() == 2; }, 2'000));
    EXPECT_EQ(alerts.last(), QStringLiteral("Nicht möglich|Die Antwort des Servers konnte nicht gelesen werden."));

    // A write whose answer was lost says that it may have been carried out, in its title too.
    perform(context, "fourth", []() -> QCoro::Task<> {
        throw APIError::writeUnanswered();
        co_return;
    });
    ASSERT_TRUE(QTest::qWaitFor([&] { return alerts.size() == 3; }, 2'000));
    EXPECT_EQ(alerts.last(), QStringLiteral("Keine Antwort vom Server|") + APIError::writeUnanswered().message());
    Alerts::install({});
}

// A write runs once per trigger: while it runs, its control is disabled and a second start of the
// same control or name is ignored; when it ends, the control is as it was before, also after a
// failure. A control disabled before stays disabled.
TEST(Actions, ATriggerStartsItsWriteOnceUntilItEnds)
{
    TestContext context;
    QStringList alerts;
    Alerts::install([&](const QString &title, const QString &) { alerts.append(title); });
    QWidget form;
    auto *button = new QPushButton(QStringLiteral("Senden"), &form);
    auto *stays = new QPushButton(QStringLiteral("Aus"), &form);
    stays->setEnabled(false);
    auto *entry = new QAction(QStringLiteral("Löschen"), &form);
    QAction release; // each write waits until this is triggered
    int started = 0;
    const auto held = [&](bool fails) {
        return [&, fails]() -> QCoro::Task<> {
            ++started;
            co_await qCoro(&release, &QAction::triggered);
            if (fails)
                throw APIError(409, QStringLiteral("conflict"), QStringLiteral("Schon erledigt."));
        };
    };
    const struct {
        const char *name;
        Trigger first;
        Trigger second; // the same trigger, met again
        QObject *control;
        bool fails;
    } cases[] = {
        {"button", Trigger(button), Trigger(button), button, false},
        {"menu entry", Trigger(entry), Trigger(entry), entry, true},
        {"name", Trigger(QStringLiteral("tasks.update:7")), Trigger(QStringLiteral("tasks.update:7")), nullptr, false},
        {"control and name", Trigger(button, QStringLiteral("invoice:3")),
         Trigger(nullptr, QStringLiteral("invoice:3")), button, true},
        {"disabled before", Trigger(stays), Trigger(stays), stays, false},
    };
    const auto enabled = [](QObject *control) {
        if (auto *widget = qobject_cast<QWidget *>(control))
            return widget->isEnabled();
        return qobject_cast<QAction *>(control)->isEnabled();
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        started = 0;
        const bool wasEnabled = c.control ? enabled(c.control) : true;
        EXPECT_TRUE(perform(context, c.first, held(c.fails)));
        EXPECT_TRUE(c.second.running());
        if (c.control) {
            EXPECT_FALSE(enabled(c.control));
        }
        EXPECT_FALSE(perform(context, c.second, held(c.fails)));
        EXPECT_EQ(started, 1);
        release.trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !c.first.running(); }, 2'000));
        if (c.control) {
            EXPECT_EQ(enabled(c.control), wasEnabled);
        }
        EXPECT_TRUE(perform(context, c.second, held(false))); // once ended, it starts again
        release.trigger();
        ASSERT_TRUE(QTest::qWaitFor([&] { return !c.second.running(); }, 2'000));
    }
    EXPECT_EQ(alerts, QStringList({QStringLiteral("Nicht möglich"), QStringLiteral("Nicht möglich")}));
    // A control gone during its write leaves nothing behind.
    auto *gone = new QPushButton(&form);
    const Trigger goneTrigger(gone, QStringLiteral("gone"));
    perform(context, goneTrigger, held(false));
    delete gone;
    release.trigger();
    ASSERT_TRUE(QTest::qWaitFor([&] { return !Trigger(QStringLiteral("gone")).running(); }, 2'000));
    Alerts::install({});
}

// The second click of a double click comes once a fast server answered the first: within the
// double-click interval after a write ended, its trigger starts nothing, by control (also the one a
// reload built anew in its place) or by name. A
// write that ended in an alert is no such click: the user closed the alert, so a press is a retry.
TEST(Actions, ADoubleClickIsOneActionAndARetryAfterAnAlertANewOne)
{
    TestContext context;
    QStringList alerts;
    Alerts::install([&](const QString &title, const QString &) { alerts.append(title); });
    QWidget form;
    auto *send = new QPushButton(QStringLiteral("Senden"), &form);
    auto *create = new QPushButton(QStringLiteral("Erstellen"), &form);
    int started = 0;
    // A write the server answers at once.
    const auto write = [&](bool fails) {
        return [&, fails]() -> QCoro::Task<> {
            ++started;
            if (fails)
                throw APIError(0, QStringLiteral("offline"), QStringLiteral("Keine Verbindung zum Server."));
            co_return;
        };
    };
    const KeldoraTest::DoubleClickScope doubleClick(3'600'000);
    const struct {
        const char *name;
        Trigger first;
        Trigger second;
    } cases[] = {
        {"button", Trigger(send), Trigger(send)},
        {"name", Trigger(QStringLiteral("invoice:4")), Trigger(QStringLiteral("invoice:4"))},
        {"control and name", Trigger(create, QStringLiteral("contract:5")),
         Trigger(nullptr, QStringLiteral("contract:5"))},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        started = 0;
        int ended = 0;
        EXPECT_TRUE(perform(context, c.first, write(false), [&] { ++ended; }));
        ASSERT_EQ(ended, 1);
        EXPECT_TRUE(c.second.running());
        EXPECT_FALSE(perform(context, c.second, write(false))) << "the second click of a double click";
        EXPECT_EQ(started, 1);
        const qsizetype alertsBefore = alerts.size();
        {
            const KeldoraTest::DoubleClickScope passed(0);
            EXPECT_TRUE(perform(context, c.second, write(true), [&] { ++ended; })) << "a click after the interval";
        }
        ASSERT_EQ(ended, 2);
        EXPECT_EQ(alerts.size(), alertsBefore + 1);
        EXPECT_FALSE(c.first.running()) << "a write that ended in an alert";
        EXPECT_TRUE(perform(context, c.first, write(false))) << "the retry after the alert";
        EXPECT_EQ(started, 3);
    }

    // A reload builds the screen anew: the second click meets the control built for what the first
    // one acted on, wherever the reload put it.
    auto *contract = new QPushButton(QStringLiteral("Erstellen"), &form);
    contract->setGeometry(10, 40, 90, 24);
    EXPECT_TRUE(perform(context, Trigger(contract), write(false)));
    delete contract;
    auto *rebuilt = new QPushButton(QStringLiteral("Erstellen"), &form);
    rebuilt->setGeometry(200, 150, 90, 24);
    auto *other = new QPushButton(QStringLiteral("Bearbeiten"), &form);
    other->setGeometry(10, 40, 90, 24);
    QWidget otherWindow;
    auto *elsewhere = new QPushButton(QStringLiteral("Erstellen"), &otherWindow);
    EXPECT_TRUE(Trigger(rebuilt).running()) << "the control built anew, moved by the reload";
    EXPECT_FALSE(Trigger(other).running()) << "another control in its place";
    EXPECT_FALSE(Trigger(elsewhere).running()) << "one of the same text in another window";

    // A control that names its record is met by its record and action, whatever it reads now.
    auto *resend = new QPushButton(QStringLiteral("Senden"), &form);
    resend->setGeometry(10, 80, 90, 24);
    EXPECT_TRUE(perform(context, Trigger(resend, QStringLiteral("documents.send:8")), write(false)));
    delete resend;
    auto *again = new QPushButton(QStringLiteral("Erneut senden"), &form);
    again->setGeometry(10, 82, 120, 24);
    auto *neighbour = new QPushButton(QStringLiteral("Senden"), &form);
    neighbour->setGeometry(10, 80, 90, 24);
    EXPECT_TRUE(Trigger(again, QStringLiteral("documents.send:8")).running()) << "the same record's control, rebuilt";
    EXPECT_FALSE(Trigger(neighbour, QStringLiteral("documents.send:9")).running()) << "another record's in its place";
    Alerts::install({});
}

// The clock of the write's end for the life of the guard: it stands at `now` until the test moves it.
struct WriteEndClockScope {
    WriteEndClockScope()
    {
        Keldora::UI::setWriteEndClock([this] { return now; });
    }
    ~WriteEndClockScope() { Keldora::UI::setWriteEndClock({}); }
    WriteEndClockScope(const WriteEndClockScope &) = delete;
    WriteEndClockScope &operator=(const WriteEndClockScope &) = delete;
    qint64 now = 0;
};

// At the desktop's usual interval of 400 ms, the second click that comes after a fast write ended is
// part of its action up to the interval's last millisecond, and one at its end is an action of its own.
TEST(Actions, TheSecondClickWithinTheDesktopsIntervalAfterAWriteEndedStartsNothing)
{
    TestContext context;
    const KeldoraTest::DoubleClickScope desktop(400);
    WriteEndClockScope clock;
    const struct {
        const char *name;
        qint64 after; // ms from the first write's end to the second click
        bool secondRuns;
    } cases[] = {
        {"at once", 0, false},
        {"on the interval's last millisecond", 399, false},
        {"at the interval's end", 400, true},
    };
    int started = 0;
    const auto write = [&started]() -> QCoro::Task<> {
        ++started;
        co_return;
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        started = 0;
        const Trigger trigger(QStringLiteral("offers.send:%1").arg(c.after));
        EXPECT_TRUE(perform(context, trigger, write));
        ASSERT_EQ(started, 1) << "the first write ended before the second click";
        clock.now += c.after;
        EXPECT_EQ(perform(context, trigger, write), c.secondRuns);
        EXPECT_EQ(started, c.secondRuns ? 2 : 1);
        clock.now += 400; // the next row's first click is no second click of this one
    }
}

// A row that leaves its list after its write lets the next one slide under the pointer: within the
// double-click interval, a click on any row of that list is part of the first action; a row of another
// list, or one after the interval, is an action of its own. A write that ended in an alert guards nothing.
TEST(Actions, TheSecondClickOnTheRowThatSlidUnderThePointerActsOnNothing)
{
    TestContext context;
    QList<QString> wrote;
    Alerts::install([](const QString &, const QString &) {});
    const auto write = [&](QString record, bool fails) {
        return [&wrote, record, fails]() -> QCoro::Task<> {
            wrote.append(record);
            if (fails)
                throw APIError(0, QStringLiteral("offline"), QStringLiteral("Keine Verbindung zum Server."));
            co_return;
        };
    };
    const auto row = [](const QString &list, qint64 id) {
        return Trigger::row(list, QStringLiteral("task:%1").arg(id));
    };
    const KeldoraTest::DoubleClickScope doubleClick(3'600'000);
    const struct {
        const char *name;
        bool sameList;
        bool firstFails;
        bool secondRuns;
    } cases[] = {
        {"the neighbour in the same list", true, false, false},
        {"a row of another list", false, false, true},
        {"after the first ended in an alert", true, true, true},
    };
    qint64 id = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        wrote.clear();
        const QString list = QString::fromUtf8(c.name);
        const qint64 first = ++id;
        const qint64 next = ++id;
        EXPECT_TRUE(perform(context, row(list, first), write(QStringLiteral("task:%1").arg(first), c.firstFails)));
        EXPECT_EQ(perform(context, row(c.sameList ? list : QStringLiteral("tasks"), next),
                          write(QStringLiteral("task:%1").arg(next), false)),
                  c.secondRuns);
        QStringList expected{QStringLiteral("task:%1").arg(first)};
        if (c.secondRuns)
            expected.append(QStringLiteral("task:%1").arg(next));
        EXPECT_EQ(wrote, expected) << "the records written";
    }
    {
        const KeldoraTest::DoubleClickScope passed(0);
        wrote.clear();
        EXPECT_TRUE(perform(context, row(QString::fromUtf8(cases[0].name), ++id), write(QStringLiteral("late"), false)))
            << "a click after the interval";
        EXPECT_EQ(wrote, QStringList{QStringLiteral("late")});
    }
    Alerts::install({});
}

// Every claim is a new attempt of the user, with keys of its own: a press on a page again, a new sheet
// or prompt, the record's name again. Only the retry the program offers for the last attempt is none:
// the same control in the sheet that is still open, the same editor's name.
TEST(Actions, EveryClaimButTheRetryOfAnOpenSheetOrEditorIsANewAction)
{
    QWidget page;
    auto *send = new QPushButton(QStringLiteral("Senden"), &page);
    auto *sync = new QPushButton(QStringLiteral("Jetzt abgleichen"), &page);
    QDialog sheet;
    auto *save = new QPushButton(QStringLiteral("Sichern"), &sheet);
    sheet.show();
    auto secondSheet = std::make_unique<QDialog>();
    auto *secondSave = new QPushButton(QStringLiteral("Sichern"), secondSheet.get());
    secondSheet->show();
    const QString editor = uniqueTriggerName(QStringLiteral("workflows.save"));
    const QString otherEditor = uniqueTriggerName(QStringLiteral("workflows.save"));
    QObject follower;
    int newActions = 0;
    followNewActions(&follower, [&] { ++newActions; });
    const auto claim = [](const Trigger &trigger) { const RunningWrite claimed(trigger); };
    const struct {
        const char *name;
        std::function<Trigger()> trigger;
        bool newAction;
    } cases[] = {
        {"a page's button", [&] { return Trigger(send); }, true},
        {"the same button again later", [&] { return Trigger(send); }, true},
        {"another button", [&] { return Trigger(sync); }, true},
        {"a sheet's save", [&] { return Trigger(save); }, true},
        {"its retry in the sheet still open", [&] { return Trigger(save); }, false},
        {"the save of another sheet", [&] { return Trigger(secondSave); }, true},
        {"the record's name", [] { return Trigger(QStringLiteral("invoice:4")); }, true},
        {"the record's name again, a new prompt", [] { return Trigger(QStringLiteral("invoice:4")); }, true},
        {"the record's name on a page's control", [&] { return Trigger(send, QStringLiteral("invoice:4")); }, true},
        {"an editor's save", [&] { return Trigger(editor); }, true},
        {"its retry in the editor", [&] { return Trigger(editor); }, false},
        {"another editor of the same kind", [&] { return Trigger(otherEditor); }, true},
        {"the first sheet's save once more, after others", [&] { return Trigger(save); }, true},
        {"its retry", [&] { return Trigger(save); }, false},
    };
    int expected = newActions;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        claim(c.trigger());
        expected += c.newAction ? 1 : 0;
        EXPECT_EQ(newActions, expected);
    }
    // A sheet that closed offers no retry: its button pressed once more is a new attempt.
    claim(Trigger(secondSave));
    secondSheet->hide();
    claim(Trigger(secondSave));
    EXPECT_EQ(newActions, expected + 2) << "the save of a closed sheet";
}

// A write goes through a runner's claim: `perform`'s, a claim of its own, or `performAlong`'s for a
// write that goes along with something else, which starts no attempt and leaves the last one's retry
// as it was. A write that takes a key while no claim runs went around the runner, and is recorded.
TEST(Actions, AWriteWithoutAClaimIsRecordedAsAroundTheRunner)
{
    TestContext context;
    QDialog sheet;
    auto *save = new QPushButton(QStringLiteral("Sichern"), &sheet);
    sheet.show();
    QObject follower;
    int newActions = 0;
    followNewActions(&follower, [&] { ++newActions; });
    const qsizetype before = writesAroundTheRunner().size();
    const auto write = [](const char *operation) {
        return [operation]() -> QCoro::Task<> {
            checkClaimed(QString::fromUtf8(operation));
            co_return;
        };
    };
    {
        const RunningWrite claimed(Trigger{save});
        checkClaimed(QStringLiteral("notes_create"));
    }
    const int afterSave = newActions;
    EXPECT_TRUE(performAlong(Trigger(QStringLiteral("messages.setRead:7")), write("messages_setRead")));
    EXPECT_EQ(newActions, afterSave) << "a write along with something else is no attempt";
    {
        const RunningWrite retried(Trigger{save});
    }
    EXPECT_EQ(newActions, afterSave) << "the sheet's retry after a write along";
    EXPECT_TRUE(perform(context, Trigger(QStringLiteral("tasks.delete:3")), write("tasks_delete")));
    checkClaimed(QStringLiteral("banners_dismiss"));
    EXPECT_EQ(writesAroundTheRunner().mid(before), QStringList{QStringLiteral("banners_dismiss")});
}

// A claim made in a click handler is its code's alone: once the claim's coroutine waits, whatever the
// wait, the handler goes on in its own context, so that a stray write there is one around the runner,
// and the claim's code that goes on after the wait is the claim's again.
TEST(Actions, AClickHandlersStrayWriteAfterItsClaimWaitsIsAroundTheRunner)
{
    QWidget window;
    auto *save = new QPushButton(QStringLiteral("Sichern"), &window);
    QObject owner;
    const std::pair<const char *, std::function<QCoro::Task<>()>> waits[] = {
        {"pause", [&] { return KeldoraAPI::pauseOn(&owner, std::chrono::milliseconds(0)); }},
        {"future", [] { return KeldoraAPI::resultOf(KeldoraAPI::inThreadPool([] {})); }},
        {"signal",
         [&]() -> QCoro::Task<> {
             const QPointer<QObject> sender(&owner);
             QTimer::singleShot(0, &owner, [&] { owner.setObjectName(owner.objectName() + u'+'); });
             co_await KeldoraAPI::SignalOrDeletion(sender, &QObject::objectNameChanged);
         }},
    };
    for (const auto &[kind, wait] : waits) {
        SCOPED_TRACE(kind);
        const qsizetype before = writesAroundTheRunner().size();
        bool resumed = false;
        const auto claimAndWait = [&, wait = wait]() -> QCoro::Task<> {
            const RunningWrite claim(Trigger{save, QStringLiteral("notes.update:4")});
            auto waiting = wait();
            co_await std::move(waiting);
            checkClaimed(QStringLiteral("notes_update"));
            resumed = true;
        };
        std::optional<QCoro::Task<>> running;
        const QMetaObject::Connection handler = QObject::connect(save, &QPushButton::clicked, [&] {
            running.emplace(claimAndWait());
            checkClaimed(QStringLiteral("banners_dismiss"));
        });
        save->click();
        ASSERT_TRUE(QTest::qWaitFor([&] { return resumed; }));
        QObject::disconnect(handler);
        EXPECT_EQ(writesAroundTheRunner().mid(before), QStringList{QStringLiteral("banners_dismiss")});
    }
}

// A double click on a question's answer closes the question with its first click; its second
// click, within the double-click interval, reaches nothing beneath. A click after the interval does.
TEST(Actions, TheSecondClickOnAQuestionsAnswerLandsNowhere)
{
    QWidget window;
    window.resize(300, 200);
    auto *beneath = new QPushButton(QStringLiteral("Bearbeiten"), &window);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    int opened = 0;
    QObject::connect(beneath, &QPushButton::clicked, [&] { ++opened; });
    const auto answerWithClick = [] {
        QTimer::singleShot(0, [] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible()) {
                    for (QAbstractButton *answer : box->buttons()) {
                        if (answer->text() == QStringLiteral("Löschen"))
                            QTest::mouseClick(answer, Qt::LeftButton);
                    }
                }
            }
        });
        return Alerts::confirmDestructive(QStringLiteral("Formular löschen?"), QString(), QStringLiteral("Löschen"));
    };
    {
        const KeldoraTest::DoubleClickScope doubleClick(3'600'000);
        EXPECT_TRUE(answerWithClick());
        QTest::mouseClick(beneath, Qt::LeftButton);
        EXPECT_EQ(opened, 0) << "the second click went to what lay beneath";
    }
    const KeldoraTest::DoubleClickScope passed(0);
    EXPECT_TRUE(answerWithClick());
    QTest::mouseClick(beneath, Qt::LeftButton);
    EXPECT_EQ(opened, 1);
}

// A question or a prompt that a desktop call or a late reply raises while no window of the program is
// active is made over the main window, never over nothing.
TEST(Actions, WithoutAnActiveWindowQuestionsAndPromptsAskOverTheMainWindow)
{
    QWidget window;
    setMainWindow(window);
    ASSERT_EQ(QApplication::activeWindow(), nullptr);
    const std::pair<const char *, std::function<void()>> asks[] = {
        {"question", [] { Alerts::confirm(QStringLiteral("Senden?"), QString(), QStringLiteral("Senden")); }},
        {"alert", [] { Alerts::show(QStringLiteral("Fehler"), QStringLiteral("Nicht gesendet.")); }},
        {"prompt", [] { Prompts::text(QStringLiteral("Name")); }},
    };
    for (const auto &[kind, ask] : asks) {
        QPointer<QWidget> over;
        bool shown = false;
        QTimer::singleShot(0, [&] {
            for (QWidget *widget : QApplication::topLevelWidgets()) {
                if (auto *dialog = qobject_cast<QDialog *>(widget); dialog && dialog->isVisible()) {
                    shown = true;
                    over = dialog->parentWidget();
                    dialog->reject();
                }
            }
        });
        ask();
        EXPECT_TRUE(shown) << kind;
        EXPECT_EQ(over, &window) << kind;
    }
}

TEST(Actions, AlertHeadingIsItsTitle)
{
    const auto box = Alerts::messageBox(QStringLiteral("Nicht möglich"), QStringLiteral("Kaputt."), nullptr);
    EXPECT_EQ(box->text(), QStringLiteral("Nicht möglich"));
    EXPECT_EQ(box->informativeText(), QStringLiteral("Kaputt."));
    const auto untitled = Alerts::messageBox(QString(), QStringLiteral("Kaputt."), nullptr);
    EXPECT_EQ(untitled->text(), QStringLiteral("Kaputt."));
    EXPECT_TRUE(untitled->informativeText().isEmpty());
}

// Alerts and questions carry names and messages from the server: every text of the box shows as
// it came, markup and ampersand included.
TEST(Actions, AlertsAndQuestionsShowOutsideTextAsItCame)
{
    const QString name = QStringLiteral("Atelier <b>Fett</b> & <i>Co</i>");
    const auto shownTexts = [](const QMessageBox &box) {
        QStringList texts;
        for (const QLabel *label : box.findChildren<QLabel *>()) {
            if (label->text().isEmpty() || !label->pixmap().isNull())
                continue;
            const bool rich = label->textFormat() == Qt::RichText
                || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(label->text()));
            texts << (rich ? QStringLiteral("rich: ") : QString()) + label->text();
        }
        texts.sort();
        return texts;
    };
    const struct {
        const char *name;
        std::unique_ptr<QMessageBox> box;
        QStringList shown;
    } cases[] = {
        {"alert",
         Alerts::messageBox(QStringLiteral("Nicht möglich"), name, nullptr),
         {name, QStringLiteral("Nicht möglich")}},
        {"alert without title", Alerts::messageBox(QString(), name, nullptr), {name}},
        {"question",
         Alerts::questionBox(name + QStringLiteral(" löschen?"), name, QStringLiteral("Löschen"), true, nullptr).box,
         {name, name + QStringLiteral(" löschen?")}},
        {"question without informative text",
         Alerts::questionBox(QStringLiteral("Phase „") + name + QStringLiteral("“?"), QString(),
                             QStringLiteral("Fortfahren"), false, nullptr)
             .box,
         {QStringLiteral("Phase „") + name + QStringLiteral("“?")}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(shownTexts(*c.box), c.shown);
    }
}

TEST(Actions, ReturnConfirmsAQuestionButNeverADestruction)
{
    const auto answerWithReturn = [](const std::function<bool()> &ask) {
        QTimer::singleShot(0, [] {
            const auto boxes = QApplication::topLevelWidgets();
            for (QWidget *widget : boxes)
                if (auto *box = qobject_cast<QMessageBox *>(widget); box && box->isVisible())
                    QTest::keyClick(box, Qt::Key_Return);
        });
        return ask();
    };
    EXPECT_FALSE(answerWithReturn([] {
        return Alerts::confirmDestructive(QStringLiteral("Mail löschen?"), QString(), QStringLiteral("Löschen"));
    }));
    EXPECT_TRUE(answerWithReturn([] {
        return Alerts::confirm(QStringLiteral("Rechnung festschreiben?"), QString(), QStringLiteral("Fortfahren"));
    }));
}

} // namespace
