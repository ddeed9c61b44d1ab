// The connectivity state behind the sync indicator: every transition, its notifications, the
// reconnection callback and the hide timer.
#include "KeldoraKit/ConnectivityStatus.h"
#include "OfflineTestSupport.h"
#include "Support/Printers.h"

#include <QTest>

#include <gtest/gtest.h>

#include <array>
#include <vector>

using namespace std::chrono_literals;
using KeldoraKit::ConnectivityStatus;
using State = ConnectivityStatus::State;

namespace {

// How a status got into its state; `wasOffline` follows from it.
enum class Start {
    online,
    offline,
    offlineWithPending, // offline, two writes queued
    syncing, // a write queued while online
    syncingAfterOffline,
    synced,
    failed,
    failedAfterOffline,
};

void arrange(ConnectivityStatus &status, Start start)
{
    switch (start) {
    case Start::online: break;
    case Start::offline: status.reportOffline(); break;
    case Start::offlineWithPending:
        status.reportOffline();
        status.setPending(2);
        break;
    case Start::syncing: status.setPending(1); break;
    case Start::syncingAfterOffline:
        status.reportOffline();
        status.setPending(1);
        status.reportOnline();
        break;
    case Start::synced:
        status.setPending(1);
        status.setPending(0);
        status.finishSync(std::nullopt);
        break;
    case Start::failed: status.finishSync(QStringLiteral("alt")); break;
    case Start::failedAfterOffline:
        status.reportOffline();
        status.finishSync(QStringLiteral("alt"));
        break;
    }
}

enum class Event { reportOffline, reportOnline, setPending0, setPending1, finishWithText, finishClean };

void apply(ConnectivityStatus &status, Event event)
{
    switch (event) {
    case Event::reportOffline: status.reportOffline(); break;
    case Event::reportOnline: status.reportOnline(); break;
    case Event::setPending0: status.setPending(0); break;
    case Event::setPending1: status.setPending(1); break;
    case Event::finishWithText: status.finishSync(QStringLiteral("neu")); break;
    case Event::finishClean: status.finishSync(std::nullopt); break;
    }
}

struct Transition {
    Start start;
    Event event;
    State expected;
    int notifications; // stateChanged signals during the event
    bool timerRunning;
    int reconnected; // runs of the reconnection callback
};

std::string startAndEvent(const Transition &row)
{
    static constexpr std::array starts{"online", "offline", "offlineWithPending", "syncing", "syncingAfterOffline",
                                       "synced", "failed",  "failedAfterOffline"};
    static constexpr std::array events{"reportOffline", "reportOnline",   "setPending0",
                                       "setPending1",   "finishWithText", "finishClean"};
    return std::string(starts.at(std::size_t(row.start))) + ' ' + events.at(std::size_t(row.event));
}

void PrintTo(const Transition &row, std::ostream *out)
{
    *out << startAndEvent(row) << " gives " << testing::PrintToString(row.expected) << " with " << row.notifications
         << " notifications, hide timer " << (row.timerRunning ? "running" : "stopped") << ", " << row.reconnected
         << " reconnections";
}

class ConnectivityTransitions : public testing::TestWithParam<Transition> {};

TEST_P(ConnectivityTransitions, MoveAsTheTableSays)
{
    const Transition &row = GetParam();
    ConnectivityStatus status(10s);
    int reconnected = 0;
    status.setOnReconnected([&] { ++reconnected; });
    arrange(status, row.start);
    reconnected = 0;
    int notifications = 0;
    QObject::connect(&status, &ConnectivityStatus::stateChanged, [&] { ++notifications; });

    apply(status, row.event);

    EXPECT_EQ(status.state(), row.expected);
    EXPECT_EQ(notifications, row.notifications);
    EXPECT_EQ(status.isHideTimerActive(), row.timerRunning);
    EXPECT_EQ(reconnected, row.reconnected);
    EXPECT_EQ(status.isOffline(), row.expected == State::offline());
}

const State failedNew = State::failed(QStringLiteral("neu"));

INSTANTIATE_TEST_SUITE_P(
    AllStates, ConnectivityTransitions,
    testing::Values(
        // An unreachable server always shows offline and stops the hide timer.
        Transition{Start::online, Event::reportOffline, State::offline(), 1, false, 0},
        Transition{Start::offline, Event::reportOffline, State::offline(), 0, false, 0},
        Transition{Start::syncing, Event::reportOffline, State::offline(), 1, false, 0},
        Transition{Start::synced, Event::reportOffline, State::offline(), 1, false, 0},
        Transition{Start::failed, Event::reportOffline, State::offline(), 1, false, 0},
        // A reply only matters after offline: syncing with writes queued, else a brief "synced".
        Transition{Start::offlineWithPending, Event::reportOnline, State::syncing(), 1, false, 1},
        Transition{Start::offline, Event::reportOnline, State::synced(), 2, true, 1},
        Transition{Start::online, Event::reportOnline, State::online(), 0, false, 0},
        Transition{Start::syncing, Event::reportOnline, State::syncing(), 0, false, 0},
        Transition{Start::synced, Event::reportOnline, State::synced(), 0, true, 0},
        Transition{Start::failed, Event::reportOnline, State::failed(QStringLiteral("alt")), 0, false, 0},
        // A queued write shows syncing, except while offline.
        Transition{Start::online, Event::setPending1, State::syncing(), 1, false, 0},
        Transition{Start::offline, Event::setPending1, State::offline(), 0, false, 0},
        Transition{Start::syncing, Event::setPending1, State::syncing(), 0, false, 0},
        Transition{Start::synced, Event::setPending1, State::syncing(), 1, true, 0},
        Transition{Start::failed, Event::setPending1, State::syncing(), 1, false, 0},
        Transition{Start::failed, Event::setPending0, State::failed(QStringLiteral("alt")), 0, false, 0},
        Transition{Start::offline, Event::setPending0, State::offline(), 0, false, 0},
        // Rejected writes show their text from any state.
        Transition{Start::online, Event::finishWithText, failedNew, 1, false, 0},
        Transition{Start::offline, Event::finishWithText, failedNew, 1, false, 0},
        Transition{Start::syncing, Event::finishWithText, failedNew, 1, false, 0},
        Transition{Start::synced, Event::finishWithText, failedNew, 1, true, 0},
        Transition{Start::failed, Event::finishWithText, failedNew, 1, false, 0},
        // A clean finish after an outage always shows synced and starts the timer ...
        Transition{Start::offline, Event::finishClean, State::synced(), 1, true, 0},
        Transition{Start::syncingAfterOffline, Event::finishClean, State::synced(), 1, true, 0},
        Transition{Start::failedAfterOffline, Event::finishClean, State::synced(), 1, true, 0},
        // ... without one, only syncing shows synced; the rest goes back to online.
        Transition{Start::online, Event::finishClean, State::online(), 0, false, 0},
        Transition{Start::syncing, Event::finishClean, State::synced(), 1, true, 0},
        Transition{Start::synced, Event::finishClean, State::online(), 1, true, 0},
        Transition{Start::failed, Event::finishClean, State::online(), 1, false, 0}),
    [](const auto &info) { return KeldoraTest::rowName(info.index, startAndEvent(info.param)); });

TEST(ConnectivityStatus, StartsOnlineWithNothingPending)
{
    const ConnectivityStatus status;
    EXPECT_EQ(status.state(), State::online());
    EXPECT_EQ(status.pending(), 0);
    EXPECT_FALSE(status.isOffline());
    EXPECT_FALSE(status.isHideTimerActive());
    // Observable by name, as views bind to it.
    EXPECT_EQ(status.property("state").value<State>(), State::online());
    EXPECT_EQ(status.property("pending").toLongLong(), 0);
    EXPECT_EQ(&ConnectivityStatus::shared(), &ConnectivityStatus::shared());
}

TEST(ConnectivityStatus, PendingNotifiesOnlyOnChangeAndResetLeavesTheState)
{
    ConnectivityStatus status;
    QList<qint64> seen;
    QObject::connect(&status, &ConnectivityStatus::pendingChanged, [&](qint64 pending) { seen.append(pending); });
    status.setPending(2);
    status.setPending(2);
    status.resetPending();
    EXPECT_EQ(seen, (QList<qint64>{2, 0}));
    EXPECT_EQ(status.state(), State::syncing());
}

TEST(ConnectivityStatus, TheFailureTextStaysUntilAnEventClearsIt)
{
    ConnectivityStatus status;
    status.reportOffline();
    status.finishSync(QStringLiteral("1 Änderung konnte nicht übernommen werden"));
    status.reportOnline();
    status.setPending(0);
    EXPECT_EQ(status.state(), State::failed(QStringLiteral("1 Änderung konnte nicht übernommen werden")));
}

// The hide timer, with a short delay instead of three seconds.
constexpr auto hideDelay = 80ms;

TEST(ConnectivityHideTimer, HidesSyncedAfterTheDelay)
{
    ConnectivityStatus status(hideDelay);
    QElapsedTimer clock;
    clock.start();
    status.reportOffline();
    status.reportOnline();
    ASSERT_EQ(status.state(), State::synced());
    ASSERT_TRUE(KeldoraTest::waitForState(status, State::online(), 5s));
    EXPECT_GE(clock.elapsed(), hideDelay.count() - 2);
}

TEST(ConnectivityHideTimer, ALaterFinishRestartsIt)
{
    ConnectivityStatus status(hideDelay);
    status.setPending(1);
    status.finishSync(std::nullopt);
    KeldoraTest::spin(hideDelay / 2);
    status.setPending(1);
    ASSERT_EQ(status.state(), State::syncing());
    QElapsedTimer sinceSecond;
    sinceSecond.start();
    status.finishSync(std::nullopt);
    ASSERT_EQ(status.state(), State::synced());
    ASSERT_TRUE(KeldoraTest::waitForState(status, State::online(), 5s));
    // The first timer would have ended half a delay after the second finish.
    EXPECT_GE(sinceSecond.elapsed(), hideDelay.count() - 2);
}

TEST(ConnectivityHideTimer, AnUnreachableServerStopsIt)
{
    ConnectivityStatus status(hideDelay);
    status.setPending(1);
    status.finishSync(std::nullopt);
    ASSERT_TRUE(status.isHideTimerActive());
    status.reportOffline();
    EXPECT_FALSE(status.isHideTimerActive());
    EXPECT_EQ(status.state(), State::offline());
}

TEST(ConnectivityHideTimer, LeavesEveryStateButSyncedAlone)
{
    ConnectivityStatus status(hideDelay);
    status.setPending(1);
    status.finishSync(std::nullopt);
    status.finishSync(QStringLiteral("2 Änderungen konnten nicht übernommen werden"));
    ASSERT_TRUE(QTest::qWaitFor([&] { return !status.isHideTimerActive(); }, 5000));
    EXPECT_EQ(status.state(), State::failed(QStringLiteral("2 Änderungen konnten nicht übernommen werden")));
}

// A read that found no answer (its replies lost while the server answers the rest) keeps a return from
// saying that everything is synchronised, until that read is answered: after the last of two, and not after
// an answer to another request or to one of the two.
struct ReadsCase {
    const char *name;
    std::vector<const char *> answered; // after the server came back
    State state;
};

void PrintTo(const ReadsCase &row, std::ostream *out)
{
    *out << row.name;
}

class UnansweredReads : public testing::TestWithParam<ReadsCase> {};

TEST_P(UnansweredReads, KeepAReturnFromSayingSynchronised)
{
    ConnectivityStatus status(1h);
    status.reportReadUnanswered(QStringLiteral("payments.list\n{}"));
    status.reportReadUnanswered(QStringLiteral("invoices.get\n{\"id\":7}"));
    status.reportOffline();
    status.reportOnline();
    for (const char *read : GetParam().answered)
        status.reportReadAnswered(QString::fromUtf8(read));
    EXPECT_EQ(status.state(), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    Reads, UnansweredReads,
    testing::Values(ReadsCase{"none_answered", {}, State::online()},
                    ReadsCase{"another_read_answered", {"account.me\n{}"}, State::online()},
                    ReadsCase{"one_of_the_two_answered", {"payments.list\n{}"}, State::online()},
                    ReadsCase{"the_same_read_of_another_record_answered",
                              {"payments.list\n{}", "invoices.get\n{\"id\":8}"},
                              State::online()},
                    ReadsCase{"both_answered", {"payments.list\n{}", "invoices.get\n{\"id\":7}"}, State::synced()}),
    [](const auto &info) { return std::string(info.param.name); });

// A read counts for the view that asked it while that view is shown (the program's own reads, asked in
// no view, until they are answered): a return says synchronised once every view whose read found no
// answer has gone, and not while another shown view still waits for the same read.
struct AskersCase {
    const char *name;
    std::vector<quint64> shown; // the views shown; 0 is none, the program itself
    std::vector<quint64> asking; // who asked "payments.list\n{}" and found no answer
    std::vector<quint64> left; // the views hidden or gone after the server came back
    State state;
};

void PrintTo(const AskersCase &row, std::ostream *out)
{
    *out << row.name;
}

class ReadsOfShownViews : public testing::TestWithParam<AskersCase> {};

TEST_P(ReadsOfShownViews, CountWhileTheirViewIsShown)
{
    const QString read = QStringLiteral("payments.list\n{}");
    ConnectivityStatus status(1h);
    for (const quint64 view : GetParam().shown)
        status.askerShown(view);
    for (const quint64 asker : GetParam().asking)
        status.reportReadUnanswered(read, asker);
    status.reportOffline();
    status.reportOnline();
    for (const quint64 view : GetParam().left)
        status.askerLeft(view);
    EXPECT_EQ(status.state(), GetParam().state);
}

INSTANTIATE_TEST_SUITE_P(
    Askers, ReadsOfShownViews,
    testing::Values(AskersCase{"a_shown_views_read", {7}, {7}, {}, State::online()},
                    AskersCase{"its_view_left", {7}, {7}, {7}, State::synced()},
                    AskersCase{"another_view_left", {7, 8}, {7}, {8}, State::online()},
                    AskersCase{"asked_by_a_view_not_shown", {}, {7}, {}, State::synced()},
                    AskersCase{"two_views_one_left", {7, 8}, {7, 8}, {7}, State::online()},
                    AskersCase{"two_views_both_left", {7, 8}, {7, 8}, {8, 7}, State::synced()},
                    AskersCase{"the_programs_own_read_after_a_view_left", {7}, {0, 7}, {7}, State::online()}),
    [](const auto &info) { return std::string(info.param.name); });

TEST(UnansweredReads, AreForgottenWithTheStore)
{
    ConnectivityStatus status(1h);
    status.reportReadUnanswered(QStringLiteral("payments.list\n{}"));
    status.resetPending();
    status.reportOffline();
    status.reportOnline();
    EXPECT_EQ(status.state(), State::synced());
}

} // namespace
