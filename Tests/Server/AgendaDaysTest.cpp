// The dashboard's days of the user's zone, read at fixed moments: an all-day appointment stands on its
// calendar day in every zone and at every hour of the day, and the assistant names each appointment once.
#include "Assistant/AiQuestions.h"
#include "Assistant/ReaderZone.h"
#include "Database.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/DashboardAgenda.h"
#include "Handlers/Rows.h"

#include "KeldoraAPI/Schemas/Dashboard.h"

#include "Support/FieldPrinter.h"

#include <QTemporaryDir>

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
    void addTimed(const QString &title, const QDateTime &start, const QDateTime &end) { add(title, start, end, false); }

    QTemporaryDir folder;
    Database db{folder.filePath(QStringLiteral("agenda.sqlite"))};
    const Caller caller{.userId = 1, .tenantId = 1, .role = QStringLiteral("owner")};

private:
    void add(const QString &title, const QDateTime &start, const QDateTime &end, bool allDay)
    {
        db.prepare("INSERT INTO appointments (tenant_id, title, starts_at, ends_at, all_day, created_at, updated_at) "
                   "VALUES (1, ?, ?, ?, ?, ?, ?)")
            .bind(1, title)
            .bind(2, storedInstant(start))
            .bind(3, storedInstant(end))
            .bind(4, allDay)
            .bind(5, storedNow())
            .bind(6, storedNow())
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

    const ReaderZone reader(reading.zone);
    Components::Schemas::Dashboard dashboard;
    fillAgenda(db, caller, QDateTime(day, reading.clock, zone).toUTC(), dashboard);

    EXPECT_EQ(agendaTitles(dashboard.todayAppts), (QStringList{u"Bis morgen"_qs, u"Heute"_qs, u"Mittag"_qs}));
    EXPECT_EQ(agendaTitles(dashboard.upcomingAppts), (QStringList{u"Bis morgen"_qs, u"In zwei Wochen"_qs, u"Morgen"_qs}));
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

INSTANTIATE_TEST_SUITE_P(ZonesAndHours, AgendaDays, testing::ValuesIn(agendaReadings()));

// "Welche Termine habe ich heute?": a stay that runs from yesterday to the day after tomorrow stands in
// today's list and in the next days' and is named once.
TEST_F(AgendaCalendar, TheAssistantNamesEachAppointmentOnce)
{
    for (const char *zone : {"America/Los_Angeles", "Pacific/Kiritimati"}) {
        db.exec("DELETE FROM appointments");
        const ReaderZone reader(zone);
        const QDate today = ReaderZone::day(QDateTime::currentDateTimeUtc());
        addTimed(QStringLiteral("Hochzeitsreise"), ReaderZone::instant(today.addDays(-1), QTime(10, 0)),
                 ReaderZone::instant(today.addDays(2), QTime(10, 0)));
        addAllDay(QStringLiteral("Messe"), today, today.addDays(1));

        const AiAnswer answer = answerQuestion(db, caller, QStringLiteral("Welche Termine habe ich heute?"));
        const QString text = answer.pieces.join(QString());
        EXPECT_EQ(text.count(QStringLiteral("Hochzeitsreise")), 1) << zone << text.toStdString();
        EXPECT_EQ(text.count(QStringLiteral("Messe")), 1) << zone << text.toStdString();
    }
}

} // namespace
