// When the reload of every view goes after the server came back: at once the first time and after a
// connection that held, else after a pause that doubles up to its longest.
#include "KeldoraKit/ReconnectReloads.h"

#include <gtest/gtest.h>

#include <vector>

using KeldoraKit::ReconnectReloads;

namespace {

struct Return {
    qint64 milliseconds; // after the start; its reload goes after its pause
    qint64 pauseSeconds;
};

struct ReturnsCase {
    const char *name;
    std::vector<Return> returns;
};

void PrintTo(const ReturnsCase &row, std::ostream *out)
{
    *out << row.name;
}

class Returns : public testing::TestWithParam<ReturnsCase> {};

TEST_P(Returns, WaitOutTheirPauses)
{
    const QDateTime start = QDateTime::currentDateTimeUtc();
    QDateTime now = start;
    ReconnectReloads reloads([&] { return now; });
    for (const Return &back : GetParam().returns) {
        SCOPED_TRACE(testing::Message() << "the return at " << back.milliseconds << " ms");
        now = start.addMSecs(back.milliseconds);
        const std::chrono::seconds pause = reloads.pauseBeforeReload();
        EXPECT_EQ(pause.count(), back.pauseSeconds);
        now = now.addSecs(pause.count());
        reloads.reloaded();
    }
}

// The reloads of the rows below go at 0, 1.1, 3.2, 7.3, 15.4, 31.5 and 47.6 s.
INSTANTIATE_TEST_SUITE_P(
    Rows, Returns,
    testing::Values(ReturnsCase{"the_first_at_once", {{0, 0}}},
                    ReturnsCase{"each_soon_after_the_last_twice_as_late_up_to_sixteen_seconds",
                                {{0, 0}, {100, 1}, {1'200, 2}, {3'300, 4}, {7'400, 8}, {15'500, 16}, {31'600, 16}}},
                    ReturnsCase{"after_a_connection_that_held_32_s_at_once_again", {{0, 0}, {100, 1}, {33'100, 0}}},
                    ReturnsCase{"one_millisecond_before_it_held_later", {{0, 0}, {100, 1}, {33'099, 2}}}),
    [](const auto &info) { return std::string(info.param.name); });

} // namespace
