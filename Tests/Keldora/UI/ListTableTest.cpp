// A list table keeps to its records by id: its chosen record is chosen again once its rows came anew,
// on whichever row it now stands, the first and the last included, and on none when it is no longer
// listed; a row's menu opens the record that was clicked, whatever came above it meanwhile.
#include "UI/Menu.h"
#include "UI/PagedTablePage.h"

#include "Support/EventTurns.h"

#include <QAction>
#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <functional>
#include <optional>

namespace {

constexpr int idRole = Qt::UserRole + 1;

struct ReselectCase {
    const char *name;
    std::optional<qint64> chosen;
    int row; // the row chosen afterwards, -1 for none
};

void PrintTo(const ReselectCase &row, std::ostream *out)
{
    *out << row.name;
}

QStandardItem *recordItem(qint64 id)
{
    auto *item = new QStandardItem(QString::number(id));
    item->setData(id, idRole);
    return item;
}

void fill(QStandardItemModel &rows, const QList<qint64> &ids)
{
    for (const qint64 id : ids)
        rows.appendRow(recordItem(id));
}

class Reselect : public testing::TestWithParam<ReselectCase> {};

TEST_P(Reselect, ChoosesTheRowOfTheRecordChosenBefore)
{
    QStandardItemModel rows;
    fill(rows, {31, 7, 12, 44});
    QTableView table;
    table.setModel(&rows);
    table.setSelectionBehavior(QAbstractItemView::SelectRows);
    Keldora::UI::reselect(table, idRole, GetParam().chosen);
    const QModelIndexList chosen = table.selectionModel()->selectedRows();
    EXPECT_EQ(chosen.isEmpty() ? -1 : chosen.first().row(), GetParam().row) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(ById, Reselect,
                         testing::Values(ReselectCase{"first_row", 31, 0}, ReselectCase{"middle_row", 12, 2},
                                         ReselectCase{"last_row", 44, 3}, ReselectCase{"not_listed", 45, -1},
                                         ReselectCase{"nothing_chosen", std::nullopt, -1}),
                         [](const auto &info) { return std::string(info.param.name); });

struct RowMenuCase {
    const char *name;
    // What happens to the rows while the menu of the row of record 7 is open.
    std::function<void(QStandardItemModel &rows)> meanwhile;
};

void PrintTo(const RowMenuCase &row, std::ostream *out)
{
    *out << row.name;
}

class RowMenu : public testing::TestWithParam<RowMenuCase> {};

TEST_P(RowMenu, OpensTheRecordThatWasClicked)
{
    QWidget window;
    QStandardItemModel rows;
    fill(rows, {31, 7, 12});
    auto *table = new QTableView(&window);
    table->setModel(&rows);
    table->setContextMenuPolicy(Qt::CustomContextMenu);
    QList<qint64> opened;
    Keldora::UI::openRowsOf(*table, idRole, [&opened](qint64 id) { opened.append(id); });
    window.resize(400, 300);
    window.show();
    Q_EMIT table->customContextMenuRequested(table->visualRect(rows.index(1, 0)).center());
    auto *menu = window.findChild<Keldora::UI::Menu *>();
    ASSERT_NE(menu, nullptr);
    QAction *open = menu->actions().value(0);
    ASSERT_NE(open, nullptr);
    GetParam().meanwhile(rows);
    menu->close();
    KeldoraTest::choose(*open);
    EXPECT_EQ(opened, QList<qint64>{7}) << GetParam().name;
}

INSTANTIATE_TEST_SUITE_P(WhileItIsOpen, RowMenu,
                         testing::Values(RowMenuCase{"nothing_changes", [](QStandardItemModel &) {}},
                                         RowMenuCase{
                                             "a_row_comes_above",
                                             [](QStandardItemModel &rows) { rows.insertRow(0, recordItem(5)); }},
                                         RowMenuCase{"the_rows_come_anew_in_another_order",
                                                     [](QStandardItemModel &rows) {
                                                         rows.clear();
                                                         fill(rows, {12, 31, 7});
                                                     }}),
                         [](const auto &info) { return std::string(info.param.name); });

} // namespace
