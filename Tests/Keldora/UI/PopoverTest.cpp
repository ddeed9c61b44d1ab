// Where a popover goes beside its anchor, kept inside the window.
#include "UI/Popover.h"

#include "Support/FieldPrinter.h"

#include <gtest/gtest.h>

namespace {

using Keldora::UI::Popover;

struct PlacementCase {
    const char *name;
    QRect anchor;
    Popover::Side side;
    QPoint place;
};

void PrintTo(const PlacementCase &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"name", "anchor", "side", "place"}, row.name, row.anchor, row.side, row.place);
}

class PopoverPlacement : public testing::TestWithParam<PlacementCase> {};

TEST_P(PopoverPlacement, BesideTheAnchorInsideTheWindow)
{
    const PlacementCase &given = GetParam();
    EXPECT_EQ(Popover::placement(given.anchor, given.side, QSize(400, 600), QRect(0, 0, 1200, 800)), given.place);
}

using enum Popover::Side;

INSTANTIATE_TEST_SUITE_P(
    Anchors, PopoverPlacement,
    testing::Values(PlacementCase{"centred", QRect(576, 700, 48, 48), above, QPoint(400, 92)},
                    PlacementCase{"bottomRightCorner", QRect(1132, 732, 48, 48), above, QPoint(792, 124)},
                    PlacementCase{"leftEdge", QRect(0, 700, 48, 48), above, QPoint(8, 92)},
                    PlacementCase{"tooLow", QRect(576, 300, 48, 48), above, QPoint(400, 8)},
                    PlacementCase{"below", QRect(576, 40, 48, 32), below, QPoint(400, 80)},
                    PlacementCase{"belowAtTheRightEdge", QRect(1140, 40, 32, 32), below, QPoint(792, 80)},
                    PlacementCase{"belowTooHigh", QRect(576, 400, 48, 32), below, QPoint(400, 192)}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
