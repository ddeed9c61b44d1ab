// A table's chosen record chosen again by its id once its rows came anew: on whichever row it now
// stands, the first and the last included, and on none when it is no longer listed.
#include "UI/PagedTablePage.h"

#include <QItemSelectionModel>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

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

class Reselect : public testing::TestWithParam<ReselectCase> {};

TEST_P(Reselect, ChoosesTheRowOfTheRecordChosenBefore)
{
    QStandardItemModel rows;
    for (const qint64 id : {31, 7, 12, 44}) {
        auto *item = new QStandardItem(QString::number(id));
        item->setData(id, idRole);
        rows.appendRow(item);
    }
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

} // namespace
