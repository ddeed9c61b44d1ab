// The dashboard's days of the user's zone, read at fixed moments: an all-day appointment stands on its
// calendar day in every zone and at every hour of the day, and the assistant names each appointment once.
#include "Assistant/AiQuestions.h"
#include "Assistant/AiSummaries.h"
#include "Assistant/ReaderZone.h"
#include "Database.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/DashboardAgenda.h"
#include "Handlers/Rows.h"

#include "KeldoraAPI/Schemas/Dashboard.h"

#include "Support/FieldPrinter.h"
#include "Support/Printers.h"
#include "Support/FixedClock.h"

#include <QTemporaryDir>
#include <QTimeZone>

#include <algorithm>

#include <gtest/gtest.h>

using namespace KeldoraServer;

namespace {

// The day the dashboard is read on, a day of the studio's change to summer time, and a winter day.
const QDate agendaSummerChange(2027, 3, 28);
const QDate agendaWinterDay(2027, 2, 10);

class AgendaCalendar : public testing::Test {
protected:
    AgendaCalendar()
    {
        db.exec("INSERT INTO tenants (id, name, created_at) VALUES (1, 'Studio', '2026-01-01T00:00:00.000Z')");
    }

    // Kept as the appointments' save keeps them.
    void addAllDay(const QString &title, QDate first, QDate last)
    {
        add(title, studioInstant(first), studioInstant(last.addDays(1)), true);
    }
    void addTimed(const QString &title, const QDateTime &start, const QDateTime &end, const char *source = "crm")
    {
        add(title, start, end, false, source);
    }
    void addTask(const QString &title, const QDateTime &due, const char *status = "offen")
    {
        db.prepare("INSERT INTO tasks (tenant_id, title, due_at, status, created_at, updated_at) "
                   "VALUES (1, ?, ?, ?, ?, ?)")
            .bind(1, title)
            .bind(2, storedInstant(due))
            .bind(3, status)
            .bind(4, storedNow())
            .bind(5, storedNow())
            .run();
    }

    QTemporaryDir folder;
    Database db{folder.filePath(QStringLiteral("agenda.sqlite"))};
    const Caller caller{.userId = 1, .tenantId = 1, .role = QStringLiteral("owner")};

private:
    void add(const QString &title, const QDateTime &start, const QDateTime &end, bool allDay,
             const char *source = "crm")
    {
        db.prepare("INSERT INTO appointments (tenant_id, title, starts_at, ends_at, all_day, source, created_at, "
                   "updated_at) VALUES (1, ?, ?, ?, ?, ?, ?, ?)")
            .bind(1, title)
            .bind(2, storedInstant(start))
            .bind(3, storedInstant(end))
            .bind(4, allDay)
            .bind(5, source)
            .bind(6, storedNow())
            .bind(7, storedNow())
            .run();
    }
};

// The titles in order of their names: where an all-day appointment stands among the timed ones varies
// with the zone.
QStringList agendaTitles(const QList<Components::Schemas::DashboardAppointment> &appointments)
{
    QStringList list;
    for (const auto &appointment : appointments)
        list.append(appointment.title);
    list.sort();
    return list;
}

struct AgendaReading {
    const char *zone;
    QDate day;
    QTime clock; // of the zone, on `day`
};

void PrintTo(const AgendaReading &row, std::ostream *out)
{
    KeldoraTest::printFields(out, {"zone", "day", "clock"}, row.zone, row.day.toString(Qt::ISODate).toStdString(),
                             row.clock.toString(QStringLiteral("HH:mm")).toStdString());
}

class AgendaDays : public AgendaCalendar, public testing::WithParamInterface<AgendaReading> {};

TEST_P(AgendaDays, HoldEachAllDayAppointmentOnItsCalendarDay)
{
    const AgendaReading &reading = GetParam();
    const QDate day = reading.day;
    addAllDay(QStringLiteral("Gestern"), day.addDays(-1), day.addDays(-1));
    addAllDay(QStringLiteral("Heute"), day, day);
    addAllDay(QStringLiteral("Morgen"), day.addDays(1), day.addDays(1));
    addAllDay(QStringLiteral("Bis morgen"), day.addDays(-1), day.addDays(1));
    addAllDay(QStringLiteral("In zwei Wochen"), day.addDays(14), day.addDays(14));
    addAllDay(QStringLiteral("In fünfzehn Tagen"), day.addDays(15), day.addDays(15));
    const QTimeZone zone(reading.zone);
    addTimed(QStringLiteral("Mittag"), QDateTime(day, QTime(12, 0), zone), QDateTime(day, QTime(13, 0), zone));
    addTimed(QStringLiteral("Spätabend"), QDateTime(day, QTime(22, 0), zone),
             QDateTime(day.addDays(1), QTime(1, 0), zone));
    // A timed stay begun today counts on the coming days only where it fills tomorrow whole.
    addTimed(QStringLiteral("Bis Mitternacht morgen"), QDateTime(day, QTime(22, 0), zone),
             QDateTime(day.addDays(2), QTime(0, 0), zone));
    addTimed(QStringLiteral("Bis kurz vor Mitternacht morgen"), QDateTime(day, QTime(22, 0), zone),
             QDateTime(day.addDays(1), QTime(23, 59), zone));

    const ReaderZone reader(reading.zone);
    Components::Schemas::Dashboard dashboard;
    fillAgenda(db, caller, QDateTime(day, reading.clock, zone).toUTC(), dashboard);

    EXPECT_EQ(agendaTitles(dashboard.todayAppts),
              (QStringList{u"Bis Mitternacht morgen"_qs, u"Bis kurz vor Mitternacht morgen"_qs, u"Bis morgen"_qs,
                           u"Heute"_qs, u"Mittag"_qs, u"Spätabend"_qs}));
    EXPECT_EQ(agendaTitles(dashboard.upcomingAppts),
              (QStringList{u"Bis Mitternacht morgen"_qs, u"Bis morgen"_qs, u"In zwei Wochen"_qs, u"Morgen"_qs}));
}

// Each list stands in the order of the reader's clock: an all-day appointment opens its day, before a
// timed one just after midnight and after an evening one of the day before.
TEST_P(AgendaDays, StandInTheOrderOfTheReadersClock)
{
    const AgendaReading &reading = GetParam();
    const QDate day = reading.day;
    const QTimeZone zone(reading.zone);
    addTimed(QStringLiteral("Heute früh"), QDateTime(day, QTime(0, 30), zone), QDateTime(day, QTime(1, 0), zone));
    addAllDay(QStringLiteral("Heute"), day, day);
    addTimed(QStringLiteral("Morgen am Abend"), QDateTime(day.addDays(1), QTime(22, 0), zone),
             QDateTime(day.addDays(1), QTime(23, 0), zone));
    addAllDay(QStringLiteral("Übermorgen"), day.addDays(2), day.addDays(2));

    const ReaderZone reader(reading.zone);
    Components::Schemas::Dashboard dashboard;
    fillAgenda(db, caller, QDateTime(day, reading.clock, zone).toUTC(), dashboard);
    const auto titles = [](const QList<Components::Schemas::DashboardAppointment> &appointments) {
        QStringList list;
        for (const auto &appointment : appointments)
            list.append(appointment.title);
        return list;
    };
    EXPECT_EQ(titles(dashboard.todayAppts), (QStringList{u"Heute"_qs, u"Heute früh"_qs}));
    EXPECT_EQ(titles(dashboard.upcomingAppts), (QStringList{u"Morgen am Abend"_qs, u"Übermorgen"_qs}));
}

// A task is due on the dashboard up to the last moment of the seventh day after today, on the reader's
// clock; one due at the first moment of the eighth day is not yet.
TEST_P(AgendaDays, ListTasksDueUpToTheSeventhDayAhead)
{
    const AgendaReading &reading = GetParam();
    const QTimeZone zone(reading.zone);
    addTask(QStringLiteral("Gestern fällig"), QDateTime(reading.day.addDays(-1), QTime(9, 0), zone));
    addTask(QStringLiteral("Am siebten Tag"), QDateTime(reading.day.addDays(7), QTime(23, 59, 59), zone));
    addTask(QStringLiteral("Am achten Tag"), QDateTime(reading.day.addDays(8), QTime(0, 0), zone));
    addTask(QStringLiteral("Morgen fällig, schon erledigt"), QDateTime(reading.day.addDays(1), QTime(9, 0), zone),
            "erledigt");

    const ReaderZone reader(reading.zone);
    Components::Schemas::Dashboard dashboard;
    fillAgenda(db, caller, QDateTime(reading.day, reading.clock, zone).toUTC(), dashboard);

    QStringList due;
    for (const auto &task : dashboard.dueTasks)
        due.append(task.title);
    EXPECT_EQ(due, (QStringList{u"Gestern fällig"_qs, u"Am siebten Tag"_qs}));
}

std::vector<AgendaReading> agendaReadings()
{
    std::vector<AgendaReading> rows;
    for (const char *zone : {"America/Los_Angeles", "Europe/Berlin", "Asia/Kolkata", "Pacific/Kiritimati"})
        for (const QDate &day : {agendaWinterDay, agendaSummerChange})
            for (const QTime &clock : {QTime(0, 0), QTime(0, 30), QTime(9, 0), QTime(14, 0), QTime(23, 59)})
                rows.push_back({zone, day, clock});
    return rows;
}

INSTANTIATE_TEST_SUITE_P(ZonesAndHours, AgendaDays, testing::ValuesIn(agendaReadings()), [](const auto &info) {
    const AgendaReading &row = info.param;
    return KeldoraTest::rowName(info.index,
                                std::string(row.zone) + " " + row.day.toString(Qt::ISODate).toStdString() + " "
                                    + row.clock.toString(QStringLiteral("HH:mm")).toStdString());
});

// The dashboard's conflicts pair an own appointment with any other, also one of a connected calendar,
// but never two of connected calendars: the studio cannot change either of those.
TEST_F(AgendaCalendar, AConflictNeedsAnOwnAppointment)
{
    const QDate day = agendaWinterDay.addDays(2);
    const QTimeZone berlin("Europe/Berlin");
    const struct {
        const char *name;
        const char *first;
        const char *second;
        bool conflicts;
    } rows[] = {{"two own appointments", "crm", "crm", true},
                {"an own one against a connected calendar's", "crm", "extern", true},
                {"a connected calendar's against an own one", "extern", "crm", true},
                {"two of connected calendars", "extern", "extern", false}};
    for (const auto &row : rows) {
        SCOPED_TRACE(row.name);
        db.exec("DELETE FROM appointments");
        addTimed(QStringLiteral("Erster"), QDateTime(day, QTime(10, 0), berlin), QDateTime(day, QTime(12, 0), berlin),
                 row.first);
        addTimed(QStringLiteral("Zweiter"), QDateTime(day, QTime(11, 0), berlin), QDateTime(day, QTime(13, 0), berlin),
                 row.second);
        const ReaderZone reader("Europe/Berlin");
        Components::Schemas::Dashboard dashboard;
        fillAgenda(db, caller, QDateTime(day, QTime(8, 0), berlin).toUTC(), dashboard);
        EXPECT_EQ(dashboard.conflicts.size(), row.conflicts ? 1 : 0);
    }
}

// Today's conflicts card holds every conflict of today, one over already as well as one still to come;
// yesterday's has left it.
TEST_F(AgendaCalendar, TodaysConflictsStayOnTheCardAllDay)
{
    const QDate day = agendaWinterDay.addDays(2);
    const QTimeZone berlin("Europe/Berlin");
    const auto addPair = [&](const QString &title, QDate on, QTime start) {
        addTimed(title + QStringLiteral(" A"), QDateTime(on, start, berlin),
                 QDateTime(on, start, berlin).addSecs(3600));
        addTimed(title + QStringLiteral(" B"), QDateTime(on, start, berlin).addSecs(1800),
                 QDateTime(on, start, berlin).addSecs(5400));
    };
    addPair(QStringLiteral("Gestern"), day.addDays(-1), QTime(9, 0));
    addPair(QStringLiteral("Heute früh, vorbei"), day, QTime(9, 0));
    addPair(QStringLiteral("Heute später"), day, QTime(16, 0));
    const ReaderZone reader("Europe/Berlin");
    Components::Schemas::Dashboard dashboard;
    fillAgenda(db, caller, QDateTime(day, QTime(14, 0), berlin).toUTC(), dashboard);
    QStringList listed;
    for (const auto &conflict : dashboard.conflicts)
        listed.append(conflict.a + QStringLiteral(" / ") + conflict.b);
    EXPECT_EQ(listed,
              (QStringList{u"Heute früh, vorbei A / Heute früh, vorbei B"_qs, u"Heute später A / Heute später B"_qs}));
}

// An all-day appointment overlaps the timed ones of its calendar day on the reader's clock, from just
// after midnight to just before the next, and none of the day before or after, not even one that ends
// or begins at its midnight.
TEST_F(AgendaCalendar, AnAllDayAppointmentConflictsOnItsCalendarDayInEveryZone)
{
    const QDate day = agendaSummerChange;
    addAllDay(QStringLiteral("Messe"), day, day);
    for (const char *zone : {"America/Los_Angeles", "Europe/Berlin", "Asia/Kolkata", "Pacific/Kiritimati"}) {
        SCOPED_TRACE(zone);
        db.exec("DELETE FROM appointments WHERE all_day = 0");
        const QTimeZone clock(zone);
        const struct {
            const char *title;
            QDate day;
            QTime start;
            bool conflicts;
        } timed[] = {{"Kurz nach Mitternacht", day, QTime(0, 30), true},
                     {"Kurz vor Mitternacht", day, QTime(23, 0), true},
                     {"Am Abend davor", day.addDays(-1), QTime(23, 0), false},
                     {"Bis Mitternacht davor", day.addDays(-1), QTime(23, 30), false},
                     {"Ab Mitternacht danach", day.addDays(1), QTime(0, 0), false},
                     {"Am Morgen danach", day.addDays(1), QTime(0, 30), false}};
        for (const auto &row : timed)
            addTimed(QString::fromUtf8(row.title), QDateTime(row.day, row.start, clock),
                     QDateTime(row.day, row.start, clock).addSecs(1800));

        const ReaderZone reader(zone);
        QSet<QString> paired;
        for (const auto &[first, second] :
             appointmentConflicts(db, 1, ReaderZone::instant(day.addDays(-3), QTime(0, 0)),
                                  ReaderZone::instant(day.addDays(3), QTime(0, 0)))) {
            for (const qint64 id : {first, second}) {
                auto title = db.prepare("SELECT title FROM appointments WHERE id = ?");
                title.bind(1, id).step();
                paired.insert(title.text(0));
            }
        }
        for (const auto &row : timed)
            EXPECT_EQ(paired.contains(QString::fromUtf8(row.title)), row.conflicts) << row.title;
        EXPECT_EQ(paired.contains(QStringLiteral("Messe")), true);
    }
}

// A conflict on the dashboard is dated where its overlap begins on the reader's clock: an evening
// appointment running into an all-day one's day meets it on that day, one starting on an all-day
// one's day meets it at its start.
TEST_F(AgendaCalendar, AConflictIsDatedWhereItsOverlapBeginsOnTheReadersClock)
{
    const QDate day = agendaSummerChange.addDays(3);
    addAllDay(QStringLiteral("Messe"), day, day);
    for (const char *zone : {"America/Los_Angeles", "Europe/Berlin", "Asia/Kolkata", "Pacific/Kiritimati"}) {
        const QTimeZone clock(zone);
        const struct {
            const char *title;
            QDateTime start;
            QDateTime end;
            QDateTime dated; // as the dashboard sends it
            bool allDay;
        } timed[] = {{"Über Mitternacht", QDateTime(day.addDays(-1), QTime(23, 30), clock),
                      QDateTime(day, QTime(1, 0), clock), sentAppointmentTime(studioInstant(day), true), true},
                     {"Am Abend", QDateTime(day, QTime(22, 0), clock), QDateTime(day, QTime(23, 0), clock),
                      QDateTime(day, QTime(22, 0), clock), false}};
        for (const auto &row : timed) {
            SCOPED_TRACE(std::string(zone) + " " + row.title);
            db.exec("DELETE FROM appointments WHERE all_day = 0");
            addTimed(QString::fromUtf8(row.title), row.start, row.end);
            const ReaderZone reader(zone);
            Components::Schemas::Dashboard dashboard;
            fillAgenda(db, caller, QDateTime(day.addDays(-1), QTime(23, 50), clock).toUTC(), dashboard);
            ASSERT_EQ(dashboard.conflicts.size(), 1);
            EXPECT_EQ(dashboard.conflicts.first().startsAt, row.dated);
            EXPECT_EQ(dashboard.conflicts.first().allDay, row.allDay);
        }
    }
}

// The moments around the reader's midnight and the studio's, on the days the clocks change in Los
// Angeles and at the studio in 2027.
std::vector<QDateTime> momentsAroundMidnights(const QTimeZone &reader)
{
    QList<QTimeZone> midnights{reader};
    if (reader != QTimeZone("Europe/Berlin"))
        midnights.append(QTimeZone("Europe/Berlin"));
    std::vector<QDateTime> moments;
    for (const QDate day : {QDate(2027, 3, 14), QDate(2027, 3, 28), QDate(2027, 10, 31), QDate(2027, 11, 7)})
        for (const QTimeZone &zone : midnights)
            for (const QTime clock : {QTime(0, 10), QTime(23, 50)})
                moments.push_back(QDateTime(day, clock, zone));
    return moments;
}

// "Welche Termine habe ich heute?" on the wall clock at each of those moments: a stay that runs from
// yesterday to the day after tomorrow stands in today's list and in the next days' and is named once;
// yesterday's all-day appointment and one on the 15th day are not named.
TEST_F(AgendaCalendar, TheAssistantNamesTheReadersDaysEachAppointmentOnce)
{
    for (const char *zone : {"America/Los_Angeles", "Europe/Berlin", "Asia/Kolkata", "Pacific/Kiritimati"}) {
        const ReaderZone reader(zone);
        for (const QDateTime &moment : momentsAroundMidnights(QTimeZone(zone))) {
            SCOPED_TRACE(std::string(zone) + " " + moment.toString(Qt::ISODateWithMs).toStdString());
            const KeldoraTest::FixedClock clock(moment);
            db.exec("DELETE FROM appointments");
            const QDate today = ReaderZone::day(moment);
            addTimed(QStringLiteral("Hochzeitsreise"), ReaderZone::instant(today.addDays(-1), QTime(10, 0)),
                     ReaderZone::instant(today.addDays(2), QTime(10, 0)));
            addAllDay(QStringLiteral("Messe"), today, today.addDays(1));
            addAllDay(QStringLiteral("Gestern"), today.addDays(-1), today.addDays(-1));
            addAllDay(QStringLiteral("In fünfzehn Tagen"), today.addDays(15), today.addDays(15));
            addAllDay(QStringLiteral("Nur morgen"), today.addDays(1), today.addDays(1));

            const AiAnswer answer = answerQuestion(db, caller, QStringLiteral("Welche Termine habe ich heute?"));
            const QString text = answer.pieces.join(QString());
            const struct {
                const char *title;
                int named;
            } expected[] = {
                {"Hochzeitsreise", 1}, {"Messe", 1}, {"Gestern", 0}, {"In fünfzehn Tagen", 0}, {"Nur morgen", 0}};
            for (const auto &row : expected)
                EXPECT_EQ(text.count(QString::fromUtf8(row.title)), row.named) << row.title << "\n"
                                                                               << text.toStdString();
            EXPECT_TRUE(text.contains(QStringLiteral("**Deine Termine heute**"))) << text.toStdString();
        }
    }
}

// Today's list names the first five appointments and says how many more there are, at the limit and
// one and two past it; an all-day appointment is named by its days, a two-day one by both, in a zone
// far east and far west of the studio.
TEST_F(AgendaCalendar, TheAssistantNamesFiveOfTodaysAppointmentsAndCountsTheRest)
{
    const struct {
        int appointments;
        const char *more; // the line after the five, none at the limit
    } rows[] = {{5, nullptr}, {6, "- und ein weiterer Termin"}, {7, "- und 2 weitere Termine"}};
    for (const char *zone : {"Pacific/Kiritimati", "America/Los_Angeles"}) {
        const ReaderZone reader(zone);
        const QDateTime moment(agendaWinterDay, QTime(0, 30), QTimeZone(zone));
        const KeldoraTest::FixedClock clock(moment);
        for (const auto &row : rows) {
            SCOPED_TRACE(std::string(zone) + " " + std::to_string(row.appointments));
            db.exec("DELETE FROM appointments");
            addAllDay(QStringLiteral("Messe"), agendaWinterDay, agendaWinterDay.addDays(1));
            addAllDay(QStringLiteral("Ausstellung"), agendaWinterDay, agendaWinterDay);
            for (int hour = 10; hour < 10 + row.appointments - 2; ++hour)
                addTimed(QStringLiteral("Shooting %1 Uhr").arg(hour),
                         ReaderZone::instant(agendaWinterDay, QTime(hour, 0)),
                         ReaderZone::instant(agendaWinterDay, QTime(hour, 30)));

            const QString text =
                answerQuestion(db, caller, QStringLiteral("Welche Termine habe ich heute?")).pieces.join(QString());
            const QStringList lines = text.split(u'\n');
            const qsizetype named = std::count_if(lines.begin(), lines.end(), [](const QString &line) {
                return line.startsWith(QStringLiteral("- ")) && !line.startsWith(QStringLiteral("- und "));
            });
            EXPECT_EQ(named, 5) << text.toStdString();
            EXPECT_EQ(lines.contains(QStringLiteral("- 10.02.–11.02.2027: Messe")), true) << text.toStdString();
            EXPECT_EQ(lines.contains(QStringLiteral("- 10.02.2027: Ausstellung")), true) << text.toStdString();
            if (row.more)
                EXPECT_TRUE(lines.contains(QString::fromUtf8(row.more))) << text.toStdString();
            else
                EXPECT_FALSE(text.contains(QStringLiteral("weitere"))) << text.toStdString();
        }
    }
}

// A project's summary names its next appointment as the lists do: an all-day one by its days, a
// two-day one by its first and its last, a timed one by its start on the reader's clock.
TEST(AssistantProjectSummary, NamesTheNextAppointmentsDays)
{
    const ReaderZone reader("Pacific/Kiritimati");
    const auto on = [](QDate day) { return QDateTime(day, QTime(0, 0), QTimeZone::utc()); };
    const struct {
        AppointmentFact appointment;
        const char *line;
    } rows[] = {
        {{QStringLiteral("Messe"), on(QDate(2027, 1, 2)), on(QDate(2027, 1, 3)), true},
         "- Nächster Termin: Messe am 02.01.2027"},
        {{QStringLiteral("Messe"), on(QDate(2027, 1, 2)), on(QDate(2027, 1, 4)), true},
         "- Nächster Termin: Messe am 02.01.–03.01.2027"},
        {{QStringLiteral("Vorgespräch"), QDateTime(QDate(2027, 1, 2), QTime(10, 0), QTimeZone("Pacific/Kiritimati")),
          QDateTime(QDate(2027, 1, 2), QTime(11, 0), QTimeZone("Pacific/Kiritimati")), false},
         "- Nächster Termin: Vorgespräch am 02.01.2027, 10:00 Uhr"},
    };
    for (const auto &row : rows) {
        ProjectFact project;
        project.title = QStringLiteral("Hochzeit Braun");
        project.contactName = QStringLiteral("Anna Braun");
        project.nextAppointment = row.appointment;
        const QString text = projectSummary(project).pieces.join(QString());
        EXPECT_TRUE(text.split(u'\n').contains(QString::fromUtf8(row.line))) << text.toStdString();
    }
}

struct DayWord {
    const char *question;
    int days; // after the reader's today
};

// A reminder for "heute", "morgen" or "übermorgen" asked at ten past midnight and ten to midnight of
// the reader's clock falls on the reader's day, whatever day it is at the studio.
TEST(AssistantDayWords, CountFromTheReadersDay)
{
    const DayWord words[] = {{"Erinnere mich heute daran, die Galerie zu schicken", 0},
                             {"Erinnere mich morgen daran, die Galerie zu schicken", 1},
                             {"Erinnere mich übermorgen daran, die Galerie zu schicken", 2}};
    QTemporaryDir folder;
    Database db{folder.filePath(QStringLiteral("words.sqlite"))};
    db.exec("INSERT INTO tenants (id, name, created_at) VALUES (1, 'Studio', '2026-01-01T00:00:00.000Z')");
    const Caller caller{.userId = 1, .tenantId = 1, .role = QStringLiteral("owner")};
    for (const char *zone : {"America/Los_Angeles", "Europe/Berlin", "Pacific/Kiritimati"}) {
        const ReaderZone reader(zone);
        for (const QTime clock : {QTime(0, 10), QTime(23, 50)}) {
            const QDateTime moment(QDate(2027, 3, 28), clock, QTimeZone(zone));
            const KeldoraTest::FixedClock fixed(moment);
            for (const DayWord &word : words) {
                SCOPED_TRACE(std::string(zone) + " " + moment.toString(Qt::ISODate).toStdString() + " "
                             + word.question);
                const QString text =
                    answerQuestion(db, caller, QString::fromUtf8(word.question)).pieces.join(QString());
                const QString due = QDate(2027, 3, 28).addDays(word.days).toString(QStringLiteral("dd.MM.yyyy"));
                EXPECT_TRUE(text.contains(QStringLiteral("fällig am ") + due)) << text.toStdString();
            }
        }
    }
}

// The task that the next steps of a project propose is due from the reader's day, whatever day it is at
// the studio: Kiritimati's morning of the 30th is the 29th in Berlin, Los Angeles's late evening the
// next day there.
TEST(AssistantNextSteps, DateTheirTaskFromTheReadersDay)
{
    QTemporaryDir folder;
    Database db{folder.filePath(QStringLiteral("steps.sqlite"))};
    db.exec("INSERT INTO tenants (id, name, created_at) VALUES (1, 'Studio', '2026-01-01T00:00:00.000Z')");
    const Caller caller{.userId = 1, .tenantId = 1, .role = QStringLiteral("owner")};
    const struct {
        const char *stageKind;
        int days; // after the reader's today
    } stages[] = {{"offen", 0}, {"beantwortet", 3}, {"abgeschlossen", 2}};
    for (const char *zone : {"America/Los_Angeles", "Europe/Berlin", "Asia/Kolkata", "Pacific/Kiritimati"}) {
        const ReaderZone reader(zone);
        for (const QDate day : {QDate(2027, 1, 30), agendaSummerChange}) {
            for (const QTime clock : {QTime(0, 10), QTime(8, 20), QTime(23, 50)}) {
                const QDateTime moment(day, clock, QTimeZone(zone));
                const KeldoraTest::FixedClock fixed(moment);
                for (const auto &stage : stages) {
                    SCOPED_TRACE(std::string(zone) + " " + moment.toString(Qt::ISODate).toStdString() + " "
                                 + stage.stageKind);
                    ProjectFact project;
                    project.id = 1;
                    project.title = QStringLiteral("Hochzeit Braun");
                    project.stageKind = QString::fromLatin1(stage.stageKind);
                    project.contactName = QStringLiteral("Anna Braun");
                    QStringList dues;
                    for (const auto &action : nextSteps(db, caller, project).actions) {
                        const KeldoraAPI::JSONValue due = action.asObject()->value(QStringLiteral("dueDate"));
                        dues.append(due.asString() ? *due.asString() : QString());
                    }
                    EXPECT_EQ(dues, QStringList{day.addDays(stage.days).toString(Qt::ISODate)});
                }
            }
        }
    }
}

// A reader's zone is taken wherever the time library can tell its clock, also where it does not list the
// name, as with the "Etc/UTC" of many machines; an absent or unknown name reads the studio's clock.
TEST(ReaderZones, AreTakenWhereverTheTimeLibraryKnowsThem)
{
    const struct {
        const char *sent;
        const char *taken;
    } rows[] = {{"Etc/UTC", "Etc/UTC"},
                {"UTC", "UTC"},
                {"America/Los_Angeles", "America/Los_Angeles"},
                {"Pacific/Kiritimati", "Pacific/Kiritimati"},
                {"Nowhere/Atlantis", "Europe/Berlin"},
                {"../../etc/passwd", "Europe/Berlin"},
                {"", "Europe/Berlin"}};
    // Just after midnight at the studio, when its day has turned and that of UTC and the west has not.
    const QDateTime moment(QDate(2027, 3, 28), QTime(0, 30), QTimeZone("Europe/Berlin"));
    for (const auto &row : rows) {
        SCOPED_TRACE(std::string("sent \"") + row.sent + "\"");
        const ReaderZone reader(row.sent);
        EXPECT_EQ(ReaderZone::current().id().toStdString(), row.taken);
        EXPECT_EQ(ReaderZone::day(moment), moment.toTimeZone(QTimeZone(row.taken)).date());
    }
    EXPECT_EQ(ReaderZone::current().id().toStdString(), "Europe/Berlin") << "outside a request";
}

} // namespace
