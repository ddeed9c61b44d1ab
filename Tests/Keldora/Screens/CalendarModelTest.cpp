// The calendar screen's state in Berlin time: ranges and titles of the four modes, moving between
// periods, the order within a day, the list's month groups, the hour grid's blocks, the appointment
// draft, and a load that cannot reach the server.
#include "Support/Printers.h"
#include "Support/TestScreenContext.h"
#include "Support/TimeZoneScope.h"
#include "Support/Printers.h"

#include "Screens/Calendar/AppointmentDraft.h"
#include "Screens/Calendar/CalendarModel.h"
#include "Screens/Calendar/EventText.h"
#include "Screens/Calendar/HourGridView.h"

#include <QFontMetricsF>
#include <QSettings>
#include <QTest>

#include <gtest/gtest.h>

using namespace Keldora;

namespace {

using KeldoraTest::localTime;

// The id also goes into the title, so entry 3 is "Termin 3"; the cell and tooltip tests further
// down compare that text. The kind stays shooting, and a location is left for the caller to set.
CalendarEvent event(qint64 id, QDateTime start, QDateTime end, bool allDay = false, QString source = "crm")
{
    return CalendarEvent{{.id = id,
                          .title = QStringLiteral("Termin %1").arg(id),
                          .kind = CalendarEvent::KindPayload::shooting,
                          .startsAt = std::move(start),
                          .endsAt = std::move(end),
                          .allDay = allDay,
                          .source = std::move(source)}};
}

// Each test gets the Berlin zone, a context and no stored mode. Calendars are made inside the test
// bodies, so they are gone before the context they were built on.
class CalendarState : public testing::Test {
protected:
    // The chosen mode outlives a calendar in QSettings. Without this removal a test would open in
    // whichever mode an earlier one set, and the check for the default "monat" would depend on the
    // order of the tests.
    CalendarState() { QSettings().remove(QStringLiteral("calendar.view")); }

    // The clock is handed in as a function that gives the same instant on each call, so results do
    // not depend on the day the tests run. The lambda holds its own copy of `now`, because the
    // calendar outlives the argument, often a temporary.
    std::unique_ptr<CalendarModel> calendarAt(const QDateTime &now)
    {
        return std::make_unique<CalendarModel>(context, [now] { return now; });
    }

    // Declared before the context, so the zone is in force when the context is built and until
    // after it is destroyed.
    KeldoraTest::TimeZoneScope zone{"Europe/Berlin"};
    KeldoraTest::TestContext context;
};

// One row: the mode's stored name, the clock's instant, and the expected range and title. `end` is
// the first midnight no longer shown: the day view of 7 March ends on 8 March. The rows are filled
// by position, so the order of the fields matters.
struct ModeCase {
    QString view;
    QDateTime anchor;
    QDateTime start;
    QDateTime end;
    QString title;
};

void PrintTo(const ModeCase &c, std::ostream *out)
{
    *out << c.view.toStdString() << " at " << c.anchor.toString(Qt::ISODate).toStdString() << " shows "
         << c.start.toString(Qt::ISODate).toStdString() << " to " << c.end.toString(Qt::ISODate).toStdString() << ' '
         << testing::PrintToString(c.title);
}

// The fixture already derives from testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class Modes : public CalendarState, public testing::WithParamInterface<ModeCase> {};

TEST_P(Modes, RangeAndTitle)
{
    const ModeCase &mode = GetParam();
    const auto calendar = calendarAt(mode.anchor);
    calendar->setView(mode.view);
    EXPECT_EQ(calendar->range().start, mode.start);
    EXPECT_EQ(calendar->range().end, mode.end);
    EXPECT_EQ(calendar->title(), mode.title);
}

// Weeks run from Monday: 9 March 2025 is a Sunday and belongs to the week from the 3rd. Months
// fill whole weeks: 1 March is a Saturday and the 31st a Monday, so the grid runs from 24 February
// to 6 April, six weeks, while November fits into five. The March grid also crosses the change to
// summer time, so its end must be counted in calendar days, not in 24-hour steps. An unknown mode,
// "alt", shows the month; the list reaches six months ahead.
INSTANTIATE_TEST_SUITE_P(
    Cases, Modes,
    testing::Values(
        ModeCase{"tag", localTime(2025, 3, 7, 14), localTime(2025, 3, 7), localTime(2025, 3, 8),
                 "Freitag, 7. März 2025"},
        ModeCase{"woche", localTime(2025, 3, 9, 14), localTime(2025, 3, 3), localTime(2025, 3, 10),
                 "3. März – 9. März 2025"},
        ModeCase{"monat", localTime(2025, 3, 18), localTime(2025, 2, 24), localTime(2025, 4, 7), "März 2025"},
        ModeCase{"monat", localTime(2025, 11, 5), localTime(2025, 10, 27), localTime(2025, 12, 1), "November 2025"},
        ModeCase{"alt", localTime(2025, 11, 5), localTime(2025, 10, 27), localTime(2025, 12, 1), "November 2025"},
        ModeCase{"liste", localTime(2025, 3, 7, 14), localTime(2025, 3, 7), localTime(2025, 9, 7),
                 "Anstehende Termine"}),
    [](const auto &info) {
        // Mode and date together tell the rows apart: "monat" occurs with two dates, and "monat"
        // and "alt" share 5 November.
        return KeldoraTest::rowName(
            info.index, (info.param.view + u' ' + info.param.anchor.date().toString(Qt::ISODate)).toStdString());
    });

TEST_F(CalendarState, ModeIsKeptAndOnlyTheMonthProperOffersTheOverview)
{
    const auto calendar = calendarAt(localTime(2025, 3, 7));
    EXPECT_EQ(calendar->view(), QStringLiteral("monat"));
    EXPECT_TRUE(calendar->offersInspector());
    calendar->setView(QStringLiteral("woche"));
    // A second calendar, made while the first still exists, already opens in the week: setView
    // stores the mode at once and not when the calendar goes away.
    EXPECT_EQ(calendarAt(localTime(2025, 3, 7))->view(), QStringLiteral("woche"));
    calendar->setView(QStringLiteral("alt"));
    // The unknown name falls back to the month's mode but does not get the overview, so mode()
    // alone cannot decide offersInspector().
    EXPECT_EQ(calendar->mode(), CalendarModel::Mode::month);
    EXPECT_FALSE(calendar->offersInspector());
}

TEST_F(CalendarState, ShiftMovesByThePeriodAndSelectsTheAnchor)
{
    const auto calendar = calendarAt(localTime(2025, 1, 31, 9));
    calendar->shift(1);
    // February has no 31st, so the day is cut to the 28th, and the time of day stays. Later steps
    // start from the cut date: a week back gives the 21st, a day on the 22nd.
    EXPECT_EQ(calendar->month(), localTime(2025, 2, 28, 9));
    EXPECT_EQ(calendar->selected(), calendar->month());
    calendar->setView(QStringLiteral("woche"));
    calendar->shift(-1);
    EXPECT_EQ(calendar->month(), localTime(2025, 2, 21, 9));
    calendar->setView(QStringLiteral("tag"));
    calendar->shift(1);
    EXPECT_EQ(calendar->month(), localTime(2025, 2, 22, 9));
    calendar->setView(QStringLiteral("liste"));
    calendar->shift(1);
    EXPECT_EQ(calendar->month(), localTime(2025, 2, 22, 9)) << "the list has no periods";
    // Selecting another day first makes sure that today() resets the selection as well as the
    // anchor.
    calendar->select(localTime(2025, 5, 1));
    calendar->today();
    EXPECT_EQ(calendar->month(), localTime(2025, 1, 31, 9));
    EXPECT_EQ(calendar->selected(), localTime(2025, 1, 31, 9));

    // Late on a Sunday is the far edge of a week that starts on Monday; a week counted from Sunday
    // would begin on the 9th here.
    const auto sunday = calendarAt(localTime(2025, 3, 9, 23));
    const QList<QDateTime> week = sunday->weekDays();
    ASSERT_EQ(week.size(), 7);
    EXPECT_EQ(week.constFirst(), localTime(2025, 3, 3));
    EXPECT_EQ(week.constLast(), localTime(2025, 3, 9));
}

TEST_F(CalendarState, LoadThatCannotReachTheServerSaysSo)
{
    const auto calendar = calendarAt(localTime(2025, 3, 7));
    calendar->start();
    // The load ends only through the event loop, so the test waits for the failed state instead of
    // reading it straight after start().
    ASSERT_TRUE(QTest::qWaitFor([&] { return calendar->showing() == CalendarModel::Showing::failed; }, 2'000));
    EXPECT_EQ(calendar->failure(), QStringLiteral("Keine Verbindung zum Server. Bitte Internetverbindung prüfen."));
    EXPECT_TRUE(calendar->events().isEmpty());
}

TEST(CalendarEvents, DayOrderPutsAllDayFirstThenByStart)
{
    KeldoraTest::TimeZoneScope zone("Europe/Berlin");
    // The order the server sent them in; the day groups them.
    const QList<CalendarEvent> events{
        event(1, localTime(2025, 3, 7, 8), localTime(2025, 3, 7, 9)),
        event(2, KeldoraTest::calendarDate(2025, 3, 7), KeldoraTest::calendarDate(2025, 3, 8), true),
        event(3, localTime(2025, 3, 7, 7), localTime(2025, 3, 7, 8)),
        event(4, localTime(2025, 3, 7, 9), localTime(2025, 3, 7, 10)),
        event(5, localTime(2025, 3, 7, 9), localTime(2025, 3, 7, 9, 30)),
        event(6, localTime(2025, 3, 7, 22), localTime(2025, 3, 8))};
    const auto byDay = CalendarModel::groupedByDay(events);
    QList<qint64> ids;
    for (const CalendarEvent &entry : byDay.value(QStringLiteral("2025-03-07")))
        ids.append(entry.id);
    // Entries 4 and 5 both start at 09:00 and keep the order they were sent in, although 5 ends
    // earlier: the end does not count for the order.
    EXPECT_EQ(ids, (QList<qint64>{2, 3, 1, 4, 5, 6}));
    // Entry 6 ends at midnight sharp and is listed under the 8th too. The all-day entry 2 names
    // the 8th as its end but is not, since an all-day end is the first day after the entry.
    ASSERT_EQ(byDay.value(QStringLiteral("2025-03-08")).size(), 1);
    EXPECT_EQ(byDay.value(QStringLiteral("2025-03-08")).constFirst().id, 6);
}

TEST(CalendarEvents, ColoursByKindAndSource)
{
    auto shooting = event(1, localTime(2025, 3, 7, 8), localTime(2025, 3, 7, 9));
    EXPECT_EQ(EventText::color(shooting).name(), QStringLiteral("#4f46e5"));
    // The kind is still shooting, so the grey shows that an outside source takes precedence over
    // the kind's colour.
    shooting.source = QStringLiteral("extern");
    EXPECT_EQ(EventText::color(shooting).name(), QStringLiteral("#94a3b8"));
}

TEST(CalendarEvents, ListGroupsUpcomingByMonth)
{
    KeldoraTest::TimeZoneScope zone("Europe/Berlin");
    const QDateTime now = localTime(2025, 5, 20, 12);
    const QList<CalendarEvent> events{
        event(1, localTime(2025, 6, 2, 9), localTime(2025, 6, 2, 10)),
        event(2, localTime(2025, 5, 20, 11), localTime(2025, 5, 20, 13)), // running now
        event(3, localTime(2025, 5, 20, 10), localTime(2025, 5, 20, 11, 59)), // just ended
        event(4, localTime(2025, 5, 28, 9), localTime(2025, 5, 28, 10)),
        event(5, localTime(2025, 5, 28, 9), localTime(2025, 5, 28, 11))};
    // What counts is the end, not the start: at 12:00 entry 2, from 11:00 to 13:00, stays, and
    // entry 3, over at 11:59, drops out. The June entry comes first in the input, yet its group
    // comes second.
    const QList<EventText::MonthGroup> groups = EventText::upcomingByMonth(events, now);
    ASSERT_EQ(groups.size(), 2);
    EXPECT_EQ(groups.at(0).heading, QStringLiteral("MAI 2025"));
    EXPECT_EQ(groups.at(1).heading, QStringLiteral("JUNI 2025"));
    QList<qint64> may;
    for (const CalendarEvent &entry : groups.at(0).events)
        may.append(entry.id);
    EXPECT_EQ(may, (QList<qint64>{2, 4, 5}));
    // With nothing upcoming there is no group at all, rather than a heading over an empty list.
    EXPECT_TRUE(EventText::upcomingByMonth({event(3, localTime(2025, 5, 1), localTime(2025, 5, 2))}, now).isEmpty());

    // The end, 3 June, is exclusive, so the detail line names the 2nd alone. The place is added
    // only where there is one: entry 7 below has none and ends with its times.
    auto allDay = event(6, KeldoraTest::calendarDate(2025, 6, 2), KeldoraTest::calendarDate(2025, 6, 3), true);
    allDay.location = QStringLiteral("Atelier");
    EXPECT_EQ(EventText::listDetail(allDay), QStringLiteral("Mo., 2. Juni · Ganztägig · Atelier"));
    EXPECT_EQ(EventText::listDetail(event(7, localTime(2025, 6, 2, 9), localTime(2025, 6, 2, 10, 30))),
              QStringLiteral("Mo., 2. Juni · 09:00–10:30"));
    EXPECT_EQ(EventText::entryTooltip(allDay, true), QStringLiteral("Ganztägig · Termin 6 · Terminkonflikt"));
}

// A month cell names an entry begun on a day before by that day too, so that yesterday's evening
// entry, which opens today's cell, does not read as today's; in every zone.
TEST(CalendarEvents, AMonthCellDatesAnEntryBegunTheDayBefore)
{
    for (const char *zone : {"America/Los_Angeles", "Europe/Berlin", "Pacific/Kiritimati"}) {
        SCOPED_TRACE(zone);
        // Set before the rows are built, because their local times must be made in the zone under
        // test; it ends with each pass of the loop.
        const KeldoraTest::TimeZoneScope scope(zone);
        // In Berlin the clocks go forward on this day, so it has only 23 hours there.
        const QDateTime day = localTime(2027, 3, 28);
        // The rows sit on both sides of midnight: 23:59 gets the date of the day before, 00:00
        // does not. An all-day entry shows its title alone, even when it began a day earlier.
        const struct {
            CalendarEvent event;
            const char *shown;
        } rows[] = {
            {event(1, localTime(2027, 3, 27, 22), localTime(2027, 3, 28, 1)), "27.3., 22:00 Termin 1"},
            {event(2, localTime(2027, 3, 27, 23, 59), localTime(2027, 3, 28, 0, 30)), "27.3., 23:59 Termin 2"},
            {event(3, localTime(2027, 3, 28, 0, 0), localTime(2027, 3, 28, 1)), "00:00 Termin 3"},
            {event(4, localTime(2027, 3, 28, 22), localTime(2027, 3, 29, 1)), "22:00 Termin 4"},
            {event(5, KeldoraTest::calendarDate(2027, 3, 27), KeldoraTest::calendarDate(2027, 3, 29), true),
             "Termin 5"},
        };
        for (const auto &row : rows)
            EXPECT_EQ(EventText::monthEntry(row.event, day), QString::fromUtf8(row.shown));
    }
}

// An empty `block` means that the entry lies outside the shown hours and nothing is drawn.
struct BlockCase {
    QTime start;
    QTime end;
    std::optional<HourBlock> block;
};

std::string hours(const BlockCase &c)
{
    return c.start.toString(u"HH:mm").toStdString() + " to " + c.end.toString(u"HH:mm").toStdString();
}

void PrintTo(const BlockCase &c, std::ostream *out)
{
    *out << hours(c);
    if (c.block)
        *out << " at " << c.block->top << " high " << c.block->height;
    else
        *out << " not shown";
}

class HourBlocks : public testing::TestWithParam<BlockCase> {};

TEST_P(HourBlocks, ClippedToTheShownHours)
{
    KeldoraTest::TimeZoneScope zone("Europe/Berlin");
    const QDateTime day = localTime(2025, 3, 3);
    const BlockCase &block = GetParam();
    EXPECT_EQ(hourBlock(QDateTime(day.date(), block.start, Qt::LocalTime),
                        QDateTime(day.date(), block.end, Qt::LocalTime), day, HourScale{}),
              block.block);
}

// The default scale gives an hour 44 units and starts at 06:00, so 09:00 lies at 3 × 44 = 132 and
// 90 minutes are 66 high. A quarter of an hour would be 11 high and is raised to the least height,
// 22, as is an entry without length. 21:30 to 23:00 is cut at 22:00, leaving 22. Entries that only
// touch the shown hours, ending at 06:00 or starting at 22:00, give no block.
INSTANTIATE_TEST_SUITE_P(Cases, HourBlocks,
                         testing::Values(BlockCase{QTime(9, 0), QTime(10, 30), HourBlock{132, 66}},
                                         BlockCase{QTime(9, 0), QTime(9, 15), HourBlock{132, 22}},
                                         BlockCase{QTime(5, 0), QTime(7, 0), HourBlock{0, 44}},
                                         BlockCase{QTime(21, 30), QTime(23, 0), HourBlock{682, 22}},
                                         BlockCase{QTime(5, 0), QTime(6, 0), std::nullopt},
                                         BlockCase{QTime(22, 0), QTime(23, 0), std::nullopt},
                                         BlockCase{QTime(12, 0), QTime(12, 0), HourBlock{264, 22}}),
                         [](const auto &info) { return KeldoraTest::rowName(info.index, hours(info.param)); });

// Appointments of the same hour stand side by side: no two blocks that overlap in time cover each
// other, and each is wide enough that its title shows or ends in "…"; a block that overlaps none, or
// only touches another, keeps the whole column.
TEST(HourBlockLanes, OverlappingBlocksStandSideBySide)
{
    const double left = 56;
    const double column = 300;
    // 10:00–11:00 twice, 10:30–12:00, 12:00–12:30 (touching the one before), 15:00–16:00.
    const QList<HourBlock> blocks{{176, 44}, {176, 44}, {198, 66}, {264, 22}, {396, 44}};
    const QList<QRectF> rects = blockRects(blocks, left, column);
    ASSERT_EQ(rects.size(), blocks.size());
    const QString title = QStringLiteral("Vorgespräch Hochzeit Anna & Tobias im Studio");
    const QFontMetricsF metrics{QFont()};
    for (qsizetype one = 0; one < rects.size(); ++one) {
        EXPECT_EQ(rects.at(one).top(), blocks.at(one).top);
        EXPECT_EQ(rects.at(one).height(), blocks.at(one).height);
        EXPECT_GE(rects.at(one).left(), left);
        EXPECT_LE(rects.at(one).right(), left + column);
        // The title is measured in less than the block's full width, and the font is the default
        // one, so the result follows the machine's fonts.
        const QString shown = metrics.elidedText(title, Qt::ElideRight, rects.at(one).width() - 11);
        // More than one character is asked for, since a lone "…" would tell the user nothing about
        // the appointment.
        EXPECT_TRUE(shown == title || (shown.size() > 1 && shown.endsWith(u'…'))) << one << ": " << shown.toStdString();
        for (qsizetype other = one + 1; other < rects.size(); ++other) {
            // Both comparisons are strict: the third block ends at 198 + 66 = 264, where the
            // fourth starts, and the two do not count as overlapping.
            const bool overlapInTime = blocks.at(one).top < blocks.at(other).top + blocks.at(other).height
                && blocks.at(other).top < blocks.at(one).top + blocks.at(one).height;
            EXPECT_FALSE(overlapInTime && rects.at(one).intersects(rects.at(other))) << one << " and " << other;
        }
    }
    EXPECT_EQ(rects.at(3).width(), column - 4) << "touching is no overlap";
    EXPECT_EQ(rects.at(4).width(), column - 4);
    // The first three blocks all cover 198 to 220, so they need three lanes, and each must stay
    // below a third of the column.
    EXPECT_LT(rects.at(0).width(), column / 3);
}

TEST(AppointmentDrafts, NewOnADayAndValidity)
{
    KeldoraTest::TimeZoneScope zone("Europe/Berlin");
    // The hour passed in, 18:00, is dropped for a fixed 10:00 to 12:00. On 30 March 2025 Berlin
    // skips an hour in the night, so ten hours added to midnight would give 11:00; the times have
    // to be set by the clock.
    AppointmentDraft draft = AppointmentDraft::onDay(localTime(2025, 3, 30, 18), 7);
    EXPECT_EQ(draft.start, localTime(2025, 3, 30, 10));
    EXPECT_EQ(draft.end, localTime(2025, 3, 30, 12));
    EXPECT_EQ(draft.kind, QStringLiteral("shooting"));
    EXPECT_EQ(draft.projectId, 7);
    EXPECT_FALSE(draft.isValid()) << "no title";
    draft.title = QStringLiteral(" \t ");
    EXPECT_FALSE(draft.isValid());
    draft.title = QStringLiteral("  Hochzeit Berg\t");
    EXPECT_TRUE(draft.isValid());
    EXPECT_EQ(draft.trimmedTitle(), QStringLiteral("Hochzeit Berg"));
    // A timed appointment must end later than it starts; an equal end is refused, and one minute
    // is enough.
    draft.end = draft.start;
    EXPECT_FALSE(draft.isValid());
    draft.end = draft.start.addSecs(60);
    EXPECT_TRUE(draft.isValid());
    // For all-day drafts only the dates are compared: 08:00 on the same day passes although the
    // start is 10:00, while 23:00 on the day before does not.
    draft.allDay = true;
    draft.end = localTime(2025, 3, 30, 8);
    EXPECT_TRUE(draft.isValid()) << "an all-day end earlier on the same day";
    draft.end = localTime(2025, 3, 29, 23);
    EXPECT_FALSE(draft.isValid());
}

TEST(AppointmentDrafts, FromEvents)
{
    KeldoraTest::TimeZoneScope zone("Europe/Berlin");
    const AppointmentDraft own = AppointmentDraft::fromEvent(
        event(3, KeldoraTest::calendarDate(2025, 3, 14), KeldoraTest::calendarDate(2025, 3, 15), true));
    EXPECT_EQ(own.existingId, 3);
    EXPECT_FALSE(own.readOnly);
    // The event's exclusive end, midnight of the 15th, becomes the last second of the 14th, so
    // that the draft's end falls on the last day the entry covers.
    EXPECT_EQ(own.end, localTime(2025, 3, 14, 23, 59, 59));
    EXPECT_TRUE(AppointmentDraft::fromEvent(
                    event(4, localTime(2025, 3, 14, 9), localTime(2025, 3, 14, 10), false, QStringLiteral("extern")))
                    .readOnly);
    // Two drafts for the same instant get different ids, so an id cannot be derived from the start
    // time.
    EXPECT_NE(AppointmentDraft::at(localTime(2025, 3, 14, 9)).id, AppointmentDraft::at(localTime(2025, 3, 14, 9)).id);
}

} // namespace
