// The widths columns get when they share a table's width by what they hold.
#include "UI/SharedColumns.h"

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTableView>

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(SharedColumns, DealOutTheRoomByWhatEachAsksFor)
{
    const struct {
        const char *name;
        QList<int> asked;
        int room;
        QList<int> widths;
    } cases[] = {
        {"exactly the room", {100, 50}, 150, {100, 50}},
        {"room to spare, in proportion", {100, 50}, 300, {200, 100}},
        {"room to spare, the rounding's rest to the last", {100, 50, 50}, 201, {100, 50, 51}},
        {"one pixel short: the narrow one keeps its width", {100, 50}, 149, {99, 50}},
        {"short: the narrow one keeps its width, the wide one gives way", {200, 60}, 200, {140, 60}},
        {"short for all: even shares, the rest to the last", {300, 300, 300}, 200, {66, 66, 68}},
        {"no room", {100}, 0, {0}},
        {"no columns", {}, 100, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Keldora::UI::sharedWidths(c.asked, c.room), c.widths) << c.name;
}

// A list's titles take what the other columns leave, spare or short, down to their own width or half
// the room, the smaller.
TEST(SharedColumns, TheStretchingColumnTakesTheRoomTheOthersLeave)
{
    const struct {
        const char *name;
        QList<int> asked; // the first stretches
        int room;
        QList<int> widths;
    } cases[] = {
        {"room to spare: all of it to the titles", {300, 100, 80}, 680, {500, 100, 80}},
        {"short: the titles give way, the others keep theirs", {600, 100, 80}, 480, {300, 100, 80}},
        {"the titles at half the room, the limit", {600, 150, 50}, 400, {200, 150, 50}},
        {"one pixel past it: the others share the other half", {600, 150, 51}, 400, {200, 149, 51}},
        {"short: titles narrower than half stay whole, the others share the rest",
         {150, 300, 100},
         400,
         {150, 150, 100}},
        {"no room", {100, 50}, 0, {0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Keldora::UI::sharedWidths(c.asked, c.room, 0), c.widths) << c.name;
}

// Where the room is short, each column first keeps the narrowest width that shows what it holds whole
// (its cells wrapped onto the lines of their rows), and the titles give way for it down to a quarter
// of the room.
TEST(SharedColumns, ShortRoomKeepsEachColumnsNarrowestWholeWidth)
{
    const struct {
        const char *name;
        QList<int> asked;
        QList<int> least;
        int room;
        std::optional<qsizetype> stretch;
        QList<int> widths;
    } cases[] = {
        {"room to spare: by what they ask for", {100, 50}, {60, 50}, 300, std::nullopt, {200, 100}},
        {"short: the narrowest first, the rest by what is missing",
         {200, 100},
         {100, 80},
         240,
         std::nullopt,
         {140, 100}},
        {"the narrowest widths exactly the room", {200, 100}, {100, 80}, 180, std::nullopt, {100, 80}},
        {"one pixel short of them: even shares as without them", {200, 100}, {100, 80}, 179, std::nullopt, {90, 89}},
        {"no narrowest widths: as before", {200, 60}, {}, 200, std::nullopt, {140, 60}},
        {"short: the titles keep half, the others their narrowest and a share of the rest",
         {300, 150, 120},
         {300, 90, 80},
         400,
         0,
         {200, 105, 95}},
        {"the titles give way so the others show whole", {300, 150, 200}, {300, 110, 150}, 400, 0, {140, 110, 150}},
        {"the titles keep a quarter of the room, the limit", {300, 150, 200}, {300, 110, 190}, 400, 0, {100, 110, 190}},
        {"one pixel past it: the others share the rest as without their narrowest",
         {300, 150, 200},
         {300, 111, 190},
         400,
         0,
         {100, 150, 150}},
        {"no room", {100, 50}, {100, 20}, 0, 0, {0, 0}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(Keldora::UI::sharedWidths(c.asked, c.room, c.stretch, c.least), c.widths) << c.name;
}

// A hidden column takes no share: the columns in sight fill the table's width between them, also
// when a shared one of them is hidden, as the task table hides "Zuständig" in a workspace of one.
TEST(SharedColumns, AHiddenColumnTakesNoShare)
{
    for (const int hidden : {-1, 0, 1, 2}) {
        SCOPED_TRACE(hidden < 0 ? std::string("none hidden") : "column " + std::to_string(hidden) + " hidden");
        QStandardItemModel model(3, 3);
        model.setHorizontalHeaderLabels(
            {QStringLiteral("Aufgabe"), QStringLiteral("Zuständig"), QStringLiteral("Fällig")});
        model.setItem(0, 0, new QStandardItem(QStringLiteral("Galerie schicken an das Brautpaar")));
        QTableView table;
        table.setModel(&model);
        table.horizontalHeader()->setStretchLastSection(false);
        table.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        table.resize(600, 300);
        if (hidden >= 0)
            table.setColumnHidden(hidden, true);
        Keldora::UI::shareColumnsByContent(table, {0, 1, 2});
        table.show();
        QHeaderView *header = table.horizontalHeader();
        int filled = 0;
        for (int column = 0; column < header->count(); ++column) {
            if (!header->isSectionHidden(column))
                filled += header->sectionSize(column);
        }
        EXPECT_EQ(filled, table.viewport()->width());
    }
}

} // namespace
