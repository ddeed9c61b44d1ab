// The turn of the local day on a clock the test sets: the timer waits up to the next local midnight,
// also on the days the clocks change, and a look tells a new day once, never the same day again.
#include "UI/DayTurn.h"

#include "Support/TimeZoneScope.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <chrono>

using Keldora::UI::DayTurn;
using KeldoraTest::localTime;
using namespace std::chrono_literals;

namespace {

TEST(DayTurn, WaitsForTheNextLocalMidnight)
{
    const struct {
        const char *zone;
        QDateTime now; // of the zone's clock
        std::chrono::milliseconds wait;
    } rows[] = {
        {"Europe/Berlin", {QDate(2027, 3, 27), QTime(23, 59, 59)}, 1s},
        {"Europe/Berlin", {QDate(2027, 3, 27), QTime(23, 59, 59, 999)}, 1ms},
        {"Europe/Berlin", {QDate(2027, 3, 28), QTime(0, 0)}, 23h},
        {"Europe/Berlin", {QDate(2027, 10, 31), QTime(0, 0)}, 25h},
        {"Pacific/Kiritimati", {QDate(2026, 12, 31), QTime(12, 0)}, 12h},
        {"America/Los_Angeles", {QDate(2027, 3, 14), QTime(0, 30)}, 22h + 30min},
    };
    for (const auto &row : rows) {
        const KeldoraTest::TimeZoneScope scope(row.zone);
        const QDateTime now(row.now.date(), row.now.time(), Qt::LocalTime);
        SCOPED_TRACE(std::string(row.zone) + " " + now.toString(Qt::ISODateWithMs).toStdString());
        const DayTurn turn(nullptr, [now] { return now; });
        EXPECT_EQ(turn.day(), row.now.date());
        EXPECT_EQ(turn.wait(), row.wait);
    }
}

TEST(DayTurn, TellsEachNewDayOnce)
{
    const KeldoraTest::TimeZoneScope scope("Pacific/Kiritimati");
    QDateTime now = localTime(2026, 12, 31, 23, 59, 59);
    DayTurn turn(nullptr, [&now] { return now; });
    QSignalSpy turned(&turn, &DayTurn::dayTurned);
    const struct {
        const char *name;
        QDateTime now;
        int turns; // told so far
        QDate day;
        std::chrono::milliseconds wait;
    } looks[] = {
        {"a timer that ran early", localTime(2026, 12, 31, 23, 59, 59).addMSecs(990), 0, QDate(2026, 12, 31), 10ms},
        {"just after midnight", localTime(2027, 1, 1, 0, 0, 0).addMSecs(1), 1, QDate(2027, 1, 1), 24h - 1ms},
        {"the same day again", localTime(2027, 1, 1, 12, 0), 1, QDate(2027, 1, 1), 12h},
        {"two days later, after a sleep", localTime(2027, 1, 3, 8, 0), 2, QDate(2027, 1, 3), 16h},
    };
    for (const auto &look : looks) {
        SCOPED_TRACE(look.name);
        now = look.now;
        turn.look();
        EXPECT_EQ(turned.count(), look.turns);
        EXPECT_EQ(turn.day(), look.day);
        EXPECT_EQ(turn.wait(), look.wait);
    }
}

} // namespace
