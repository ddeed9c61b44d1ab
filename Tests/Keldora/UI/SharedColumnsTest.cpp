// The widths columns get when they share a table's width by what they hold.
#include "UI/SharedColumns.h"

#include <gtest/gtest.h>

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

} // namespace
