// German calendar arithmetic in Berlin time: month grids, day keys and the grouping of dated items,
// also across months and the changes to and from summer time.
#include "Support/Printers.h"
#include "Support/TimeZoneScope.h"

#include "KeldoraKit/CalendarMath.h"

#include <gtest/gtest.h>

namespace CalendarMath = KeldoraKit::CalendarMath;

namespace {

using KeldoraTest::calendarDate;
using KeldoraTest::localTime;

class BerlinTime : public testing::Test {
    KeldoraTest::TimeZoneScope m_zone{"Europe/Berlin"};
};

struct GridCase {
    QDate month;
    QDate first;
    QDate last;
    qsizetype days;
};

void PrintTo(const GridCase &c, std::ostream *out)
{
    *out << c.month.toString(u"yyyy-MM").toStdString() << " from " << c.first.toString(Qt::ISODate).toStdString() << " to "
         << c.last.toString(Qt::ISODate).toStdString() << ", " << c.days << " days";
}

class MonthGrid : public BerlinTime, public testing::WithParamInterface<GridCase> {};

TEST_P(MonthGrid, WholeWeeksFromMonday)
{
    const GridCase &grid = GetParam();
    for (const QDateTime &inside : {localTime(grid.month.year(), grid.month.month(), 1),
                                    localTime(grid.month.year(), grid.month.month(), grid.month.daysInMonth(), 23, 59)}) {
        const QList<QDateTime> days = CalendarMath::monthGrid(inside);
        ASSERT_EQ(days.size(), grid.days);
        EXPECT_EQ(days.constFirst().date(), grid.first);
        EXPECT_EQ(days.constLast().date(), grid.last);
        EXPECT_EQ(days.constFirst().date().dayOfWeek(), Qt::Monday);
        for (qsizetype index = 0; index < days.size(); ++index) {
            EXPECT_EQ(days.at(index).date(), grid.first.addDays(index));
            EXPECT_EQ(days.at(index).time(), QTime(0, 0)) << "each entry starts its day, summer time or not";
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, MonthGrid,
    testing::Values(GridCase{QDate(2025, 3, 1), QDate(2025, 2, 24), QDate(2025, 4, 6), 42},   // summer time begins
                    GridCase{QDate(2025, 6, 1), QDate(2025, 5, 26), QDate(2025, 7, 6), 42},   // begins on a Sunday
                    GridCase{QDate(2021, 2, 1), QDate(2021, 2, 1), QDate(2021, 3, 7), 35},    // four weeks give five
                    GridCase{QDate(2025, 11, 1), QDate(2025, 10, 27), QDate(2025, 11, 30), 35}, // summer time ends
                    GridCase{QDate(2025, 9, 1), QDate(2025, 9, 1), QDate(2025, 10, 5), 35}),
    [](const auto &info) { return KeldoraTest::rowName(info.index, info.param.month.toString(u"yyyy-MM").toStdString()); });

TEST_F(BerlinTime, DayKeysNameTheLocalDay)
{
    EXPECT_EQ(CalendarMath::dayKey(localTime(2025, 3, 7)), QStringLiteral("2025-03-07"));
    EXPECT_EQ(CalendarMath::dayKey(localTime(2025, 3, 7, 23, 59, 59)), QStringLiteral("2025-03-07"));
    // 23:30 in Berlin is 22:30 UTC of the same day; 00:30 in Berlin still the previous day in UTC.
    EXPECT_EQ(CalendarMath::dayKey(localTime(2025, 3, 7, 0, 30).toUTC()), QStringLiteral("2025-03-07"));
    EXPECT_EQ(CalendarMath::dayKey(localTime(987, 5, 4, 12)), QStringLiteral("0987-05-04"));
}

TEST_F(BerlinTime, InstantsTravelInUtcToTheSecond)
{
    // 00:30 in Berlin's winter is the previous day in UTC; summer time is two hours ahead.
    EXPECT_EQ(CalendarMath::instantText(localTime(2025, 3, 7, 0, 30)), QStringLiteral("2025-03-06T23:30:00Z"));
    EXPECT_EQ(CalendarMath::instantText(localTime(2025, 7, 1, 12, 0, 59).addMSecs(999)), QStringLiteral("2025-07-01T10:00:59Z"));
}

TEST_F(BerlinTime, WeeksAndHoursFollowTheLocalClock)
{
    EXPECT_EQ(CalendarMath::firstDayOfWeek(), Qt::Monday);
    EXPECT_EQ(CalendarMath::weekStart(localTime(2025, 3, 9, 18)), localTime(2025, 3, 3));
    EXPECT_EQ(CalendarMath::weekStart(localTime(2025, 3, 10)), localTime(2025, 3, 10));
    // The day after the change to summer time is one day later, not 24 hours.
    EXPECT_EQ(CalendarMath::addDays(localTime(2025, 3, 30, 12), 1), localTime(2025, 3, 31));
    EXPECT_EQ(CalendarMath::atHour(localTime(2025, 3, 30), 2), localTime(2025, 3, 30, 3)) << "02:00 does not exist that day";
    EXPECT_EQ(CalendarMath::atHour(localTime(2025, 3, 30), 10).toUTC().time(), QTime(8, 0));
    EXPECT_EQ(CalendarMath::atHour(localTime(2025, 10, 26), 10).toUTC().time(), QTime(9, 0));
}

struct Item {
    QString name;
    QDateTime start;
    QDateTime end;
    bool allDay = false;
};

QHash<QString, QList<Item>> grouped(const QList<Item> &items)
{
    return CalendarMath::groupByDay(
        items, [](const Item &item) { return item.start; }, [](const Item &item) { return item.end; },
        [](const Item &item) { return item.allDay; });
}

QStringList sortedKeys(const QHash<QString, QList<Item>> &map)
{
    QStringList keys = map.keys();
    keys.sort();
    return keys;
}

struct GroupCase {
    const char *what;
    Item item;
    QStringList days;
};

void PrintTo(const GroupCase &c, std::ostream *out)
{
    *out << c.what << ": " << c.item.start.toString(Qt::ISODate).toStdString() << " to "
         << c.item.end.toString(Qt::ISODate).toStdString() << (c.item.allDay ? " all day" : "") << " under "
         << testing::PrintToString(c.days);
}

class GroupByDay : public BerlinTime, public testing::WithParamInterface<GroupCase> {};

TEST_P(GroupByDay, ListsAnItemUnderEveryDayItTouches)
{
    EXPECT_EQ(sortedKeys(grouped({GetParam().item})), GetParam().days) << GetParam().what;
}

INSTANTIATE_TEST_SUITE_P(
    Cases, GroupByDay,
    testing::Values(
        GroupCase{"an all-day day", {"a", calendarDate(2025, 3, 3), calendarDate(2025, 3, 4), true}, {"2025-03-03"}},
        GroupCase{"three all-day days",
                  {"a", calendarDate(2025, 3, 3), calendarDate(2025, 3, 6), true},
                  {"2025-03-03", "2025-03-04", "2025-03-05"}},
        GroupCase{"an all-day item without length", {"a", calendarDate(2025, 3, 3), calendarDate(2025, 3, 3), true}, {"2025-03-03"}},
        GroupCase{"a timed item up to midnight",
                  {"a", localTime(2025, 3, 3, 22), localTime(2025, 3, 4), false},
                  {"2025-03-03", "2025-03-04"}},
        GroupCase{"a timed item over midnight",
                  {"a", localTime(2025, 3, 3, 23), localTime(2025, 3, 4, 1), false},
                  {"2025-03-03", "2025-03-04"}},
        GroupCase{"an hour", {"a", localTime(2025, 3, 3, 9), localTime(2025, 3, 3, 10), false}, {"2025-03-03"}},
        GroupCase{"an end before the start", {"a", localTime(2025, 3, 3, 9), localTime(2025, 3, 3, 8), false}, {"2025-03-03"}},
        GroupCase{"across two months",
                  {"a", calendarDate(2025, 3, 30), calendarDate(2025, 4, 2), true},
                  {"2025-03-30", "2025-03-31", "2025-04-01"}},
        GroupCase{"across the year", {"a", localTime(2025, 12, 31, 20), localTime(2026, 1, 1, 2), false},
                  {"2025-12-31", "2026-01-01"}},
        GroupCase{"the short day of summer time", {"a", calendarDate(2025, 3, 30), calendarDate(2025, 3, 31), true}, {"2025-03-30"}},
        GroupCase{"the long day of winter time", {"a", calendarDate(2025, 10, 26), calendarDate(2025, 10, 27), true}, {"2025-10-26"}},
        GroupCase{"a night into summer time",
                  {"a", localTime(2025, 3, 29, 22), localTime(2025, 3, 30, 4), false},
                  {"2025-03-29", "2025-03-30"}},
        GroupCase{"a week over the change to winter time",
                  {"a", calendarDate(2025, 10, 24), calendarDate(2025, 10, 29), true},
                  {"2025-10-24", "2025-10-25", "2025-10-26", "2025-10-27", "2025-10-28"}}),
    [](const auto &info) { return KeldoraTest::rowName(info.index, info.param.what); });

// A date without a time keeps its day in every zone the program may run in, also on the days the
// clocks change there; an instant falls on the local day of that zone.
TEST(CalendarDates, KeepTheirDayInEveryZone)
{
    for (const char *zoneName : {"UTC", "Europe/Berlin", "America/New_York", "Pacific/Auckland"}) {
        SCOPED_TRACE(zoneName);
        const KeldoraTest::TimeZoneScope zone(zoneName);
        EXPECT_EQ(CalendarMath::startOfCalendarDate(calendarDate(2025, 3, 30)), localTime(2025, 3, 30));
        EXPECT_EQ(sortedKeys(grouped({{"a", calendarDate(2025, 3, 30), calendarDate(2025, 3, 31), true}})),
                  QStringList{"2025-03-30"});
        EXPECT_EQ(sortedKeys(grouped({{"a", calendarDate(2025, 10, 25), calendarDate(2025, 10, 28), true}})),
                  (QStringList{"2025-10-25", "2025-10-26", "2025-10-27"}));
        const QDateTime instant = QDateTime::fromString(QStringLiteral("2025-03-30T23:30:00Z"), Qt::ISODate);
        EXPECT_EQ(CalendarMath::dayKey(instant), instant.toLocalTime().date().toString(Qt::ISODate));
    }
}

// A project's event date is the studio's day and clock time in every zone: a value stored at midnight
// UTC or at the studio's midday opens on its day, a late hour at the studio on the studio's day, and a
// moment picked in the project form comes back as it was picked.
TEST(EventDates, AreTheStudiosDayAndClockInEveryZone)
{
    const auto utc = [](const char *text) { return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate); };
    const struct {
        const char *stored;
        QDate day;
        QTime clock;
    } cases[] = {
        {"2025-09-20T00:00:00Z", {2025, 9, 20}, {2, 0}},   // the demo's first projects
        {"2027-05-14T10:00:00Z", {2027, 5, 14}, {12, 0}},  // the studio's midday in summer
        {"2026-12-05T11:00:00Z", {2026, 12, 5}, {12, 0}},  // and in winter
        {"2027-06-14T22:30:00Z", {2027, 6, 15}, {0, 30}},  // half past midnight at the studio
    };
    for (const char *zoneName : {"America/Los_Angeles", "Europe/Berlin", "Pacific/Kiritimati"}) {
        const KeldoraTest::TimeZoneScope zone(zoneName);
        for (const auto &c : cases) {
            SCOPED_TRACE(std::string(zoneName) + " " + c.stored);
            EXPECT_EQ(CalendarMath::eventDay(utc(c.stored)), c.day);
            const QDateTime shown = CalendarMath::eventMoment(utc(c.stored));
            EXPECT_EQ(shown, QDateTime(c.day, c.clock));
            EXPECT_EQ(CalendarMath::eventInstant(shown), utc(c.stored));
        }
    }
}

TEST_F(BerlinTime, GroupingKeepsTheGivenOrderAndStopsAfterAYear)
{
    const QDateTime nine = localTime(2025, 3, 3, 9);
    const auto day = grouped({{"B", nine, nine.addSecs(3600)}, {"A", nine, nine.addSecs(600)}, {"C", nine, nine}});
    QStringList names;
    for (const Item &item : day.value(QStringLiteral("2025-03-03")))
        names.append(item.name);
    EXPECT_EQ(names, (QStringList{"B", "A", "C"}));

    const auto long_ = grouped({{"L", localTime(2025, 3, 3), localTime(2025, 3, 3).addDays(400), false}});
    EXPECT_EQ(long_.size(), CalendarMath::maxDaysPerItem);
    EXPECT_TRUE(long_.contains(QStringLiteral("2025-03-03")));
    EXPECT_TRUE(long_.contains(CalendarMath::dayKey(localTime(2025, 3, 3).addDays(365))));
    EXPECT_FALSE(long_.contains(CalendarMath::dayKey(localTime(2025, 3, 3).addDays(366))));
    EXPECT_TRUE(grouped({}).isEmpty());
}

} // namespace
