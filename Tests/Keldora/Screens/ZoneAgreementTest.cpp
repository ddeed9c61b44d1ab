// The program and the stand-in server in different time zones: the studio's server keeps Berlin time,
// the program runs elsewhere. A date without a time (an all-day appointment, the date a public form
// asked for or an import brought) keeps its day on the dashboard, in the calendar and its list, in a
// project's date notice and in the desktop service; an instant shows the program's clock time there
// and in the assistant's answer alike, also on a day the clocks change.
#include "../App/SignedInModel.h"
#include "Support/ServerSettingScope.h"
#include "Support/TimeZoneScope.h"

#include "Desktop/RecordEntities.h"
#include "Desktop/RecordReading.h"
#include "Screens/Assistant/KeldoAIText.h"
#include "Screens/Calendar/AppointmentDraft.h"
#include "Screens/Calendar/CalendarModel.h"
#include "Screens/Calendar/EventText.h"
#include "Screens/Dashboard/DashboardTexts.h"
#include "Screens/ProjectPage/ProjectNotices.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "UI/Format.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Appointments.h"
#include "KeldoraAPI/Operations/Calendar.h"
#include "KeldoraAPI/Operations/Dashboard.h"
#include "KeldoraAPI/Operations/Import.h"
#include "KeldoraAPI/Operations/Projects.h"

#include <QTimeZone>

#include <httplib.h>

#include <gtest/gtest.h>

#include <memory>

using namespace Keldora;
using KeldoraTest::await;

namespace {

using CalendarEvent = Components::Schemas::CalendarEvent;

const QTimeZone berlin("Europe/Berlin");

QString dayKey(QDate day)
{
    return day.toString(Qt::ISODate);
}

class ZoneAgreement : public testing::TestWithParam<const char *> {
protected:
    void SetUp() override
    {
        {
            // The stand-in starts in the studio's zone, the program then runs in the zone of the case.
            const KeldoraTest::TimeZoneScope studio("Europe/Berlin");
            model = std::make_unique<KeldoraTest::SignedInModel>();
        }
        zone = std::make_unique<KeldoraTest::TimeZoneScope>(GetParam());
        ASSERT_TRUE(model->signedIn);
    }
    void TearDown() override
    {
        zone.reset();
        model.reset();
    }

    void create(const QString &title, bool allDay, const QString &startsAt, std::optional<qint64> projectId = {})
    {
        using Create = Operations::AppointmentsCreate::InputBody::JsonPayload;
        Operations::AppointmentsCreate::Input input;
        input.body.payload = Create{.title = title, .kind = Create::KindPayload::sonstiges, .allDay = allDay,
                                    .startsAt = startsAt, .endsAt = std::nullopt, .location = std::nullopt,
                                    .notes = std::nullopt, .projectId = projectId};
        await((**model).api().appointmentsCreate(std::move(input))).ok();
    }

    QList<CalendarEvent> events(const QString &from, const QString &to)
    {
        Operations::CalendarEvents::Input input;
        input.body.payload = {.from = from, .to = to};
        return await((**model).api().calendarEvents(std::move(input))).ok().body.json().result.events;
    }

    // The project whose title holds `title`, as its page has it.
    ProjectPage projectNamed(const QString &title)
    {
        Operations::ProjectsList::Input list;
        list.body.payload = {.q = title};
        const auto found = await((**model).api().projectsList(std::move(list))).ok().body.json().result;
        if (found.items.size() != 1) {
            ADD_FAILURE() << found.items.size() << " projects named " << title.toStdString();
            return {};
        }
        Operations::ProjectsGet::Input get;
        get.body.payload = {.id = found.items.first().id};
        ProjectPage page;
        static_cast<ProjectPage::ResultPayload &>(page) = await((**model).api().projectsGet(std::move(get))).ok().body.json().result;
        return page;
    }

    static CalendarEvent named(const QList<CalendarEvent> &events, const QString &title)
    {
        for (const CalendarEvent &event : events) {
            if (event.title == title)
                return event;
        }
        ADD_FAILURE() << "no event " << title.toStdString();
        return {};
    }

    std::unique_ptr<KeldoraTest::SignedInModel> model;
    std::unique_ptr<KeldoraTest::TimeZoneScope> zone;
};

TEST_P(ZoneAgreement, AllDayAppointmentsKeepTheirDayOnEveryScreen)
{
    const QDate studioToday = QDateTime::currentDateTimeUtc().toTimeZone(berlin).date();
    const QDate soon = studioToday.addDays(3);
    // The change to summer time in Berlin, and to winter time; the first of a month, which heads the list
    // with its own month.
    const QDate spring(2027, 3, 28), autumn(2027, 10, 31), firstOfMonth(2027, 12, 1);
    const QList<QDate> days{soon, spring, autumn, firstOfMonth};
    // Each day holds two all-day appointments, which conflict, and an imported project that wishes for it.
    Operations::ImportRun::Input import;
    import.body.payload.entity = Operations::ImportRun::Input::Body::JsonPayload::EntityPayload::project;
    import.body.payload.mapping.additionalProperties = {
        {QStringLiteral("title"), 0}, {QStringLiteral("contactName"), 1}, {QStringLiteral("eventDate"), 2}};
    for (const QDate day : days) {
        create(QStringLiteral("Ganztags %1").arg(dayKey(day)), true, dayKey(day));
        create(QStringLiteral("Zweiter %1").arg(dayKey(day)), true, dayKey(day));
        import.body.payload.rows.append(
            {QStringLiteral("Wunsch %1").arg(dayKey(day)), QStringLiteral("Zonen Kontakt"), day.toString(u"dd.MM.yyyy")});
    }
    await((**model).api().importRun(std::move(import))).ok();

    const auto dashboard = await((**model).api().dashboardGet(Operations::DashboardGet::Input{})).ok().body.json().result;
    const QString soonTitle = QStringLiteral("Ganztags %1").arg(dayKey(soon));
    const auto upcoming = std::find_if(dashboard.upcomingAppts.begin(), dashboard.upcomingAppts.end(),
                                       [&](const auto &a) { return a.title == soonTitle; });
    ASSERT_NE(upcoming, dashboard.upcomingAppts.end());
    EXPECT_EQ(DashboardTexts::appointmentWhen(*upcoming, true), UI::Format::date(soon.startOfDay()));

    for (const QDate day : days) {
        SCOPED_TRACE(dayKey(day).toStdString());
        const QString title = QStringLiteral("Ganztags %1").arg(dayKey(day));
        const QString second = QStringLiteral("Zweiter %1").arg(dayKey(day));
        const QList<CalendarEvent> around = events(dayKey(day.addDays(-2)) + QStringLiteral("T00:00:00Z"),
                                                   dayKey(day.addDays(3)) + QStringLiteral("T00:00:00Z"));
        const CalendarEvent event = named(around, title);
        QStringList grouped;
        const auto byDay = CalendarModel::groupedByDay({event});
        for (auto it = byDay.begin(); it != byDay.end(); ++it)
            grouped.append(it.key());
        EXPECT_EQ(grouped, QStringList{dayKey(day)}) << "the calendar lists it on its day alone";
        const AppointmentDraft draft = AppointmentDraft::fromEvent(event);
        EXPECT_EQ(draft.start.toLocalTime().date(), day);
        EXPECT_EQ(draft.end.toLocalTime().date(), day);
        const Desktop::AppointmentEntity entity = Desktop::appointmentEntity(event);
        EXPECT_EQ(entity.when(), UI::Format::fields(day.startOfDay(), u"EEEdMMM") + QStringLiteral(" · ganztägig"));

        EXPECT_EQ(EventText::listDetail(event), UI::Format::fields(day.startOfDay(), u"EEEdMMM") + QStringLiteral(" · Ganztägig"));
        const QDateTime dayEnd = day.addDays(1).startOfDay();
        const auto listed = EventText::upcomingByMonth({event}, dayEnd.addSecs(-60));
        QStringList headings;
        for (const EventText::MonthGroup &group : listed)
            headings.append(group.heading);
        EXPECT_EQ(headings, QStringList{UI::Format::fields(day.startOfDay(), u"LLLLy").toUpper()})
            << "the list keeps it to the end of its day, under its month";
        EXPECT_TRUE(EventText::upcomingByMonth({event}, dayEnd.addSecs(60)).isEmpty()) << "and no longer";

        const auto conflict = std::find_if(dashboard.conflicts.begin(), dashboard.conflicts.end(),
                                           [&](const auto &c) { return c.a == title && c.b == second; });
        ASSERT_NE(conflict, dashboard.conflicts.end());
        EXPECT_EQ(DashboardTexts::conflictDay(*conflict), UI::Format::date(day.startOfDay())) << "the conflicts card";

        const ProjectPage wish = projectNamed(QStringLiteral("Wunsch %1").arg(dayKey(day)));
        EXPECT_EQ(UI::Format::date(wish.project.eventDate), UI::Format::date(day.startOfDay())) << "the imported date";
        const auto notice = ProjectNotices::dateNotice(wish);
        ASSERT_TRUE(notice.has_value());
        const QString when = UI::Format::dateTime(day.startOfDay());
        for (const QString &entry : {title, second})
            EXPECT_TRUE(notice->lines.contains(ProjectNotices::conflictLine(entry, when, false)))
                << notice->lines.join(u'\n').toStdString();
    }
}

TEST_P(ZoneAgreement, AFormsDateAndAnAppointmentsTimeReadTheSameEverywhere)
{
    httplib::Client browser(model->server().server().host().toStdString(), model->server().server().port());
    const auto sent = browser.Post("/f/studio-lichtblick/hochzeitsanfrage",
                                   "f%3Aname=Zonen+Test&f%3Aemail=zonen%40example.org&f%3Adatum=2027-05-14&_privacy=ja",
                                   "application/x-www-form-urlencoded");
    ASSERT_TRUE(sent);
    ASSERT_EQ(sent->status, 303) << "sent, then sent on to the thank-you page";

    const ProjectPage::Project project = projectNamed(QStringLiteral("Zonen Test")).project;
    ASSERT_NE(project.id, 0);
    const qint64 projectId = project.id;
    EXPECT_EQ(UI::Format::date(project.eventDate), QStringLiteral("14.5.2027"));

    // 09:00 UTC, 10:00 in Berlin: the program's zone decides what every text says.
    const QDate day = QDateTime::currentDateTimeUtc().date().addDays(4);
    const QDateTime start(day, QTime(9, 0), QTimeZone::utc());
    create(QStringLiteral("Vorgespräch Zonen"), false, start.toString(Qt::ISODate), projectId);
    const CalendarEvent event =
        named(events(dayKey(day.addDays(-1)) + QStringLiteral("T00:00:00Z"), dayKey(day.addDays(2)) + QStringLiteral("T00:00:00Z")),
              QStringLiteral("Vorgespräch Zonen"));
    const QString clock = start.toLocalTime().toString(QStringLiteral("HH:mm"));
    EXPECT_TRUE(Desktop::appointmentEntity(event).when().endsWith(clock)) << Desktop::appointmentEntity(event).when().toStdString();
    EXPECT_EQ(UI::Format::time(event.startsAt), clock);

    const KeldoraTest::ServerSettingScope serverSetting{model->server().server()};
    const QString summary = await(keldoAIText(
        **model, KeldoraAPI::JSONValue::fromJson(
                    QStringLiteral(R"({"action":"summarize","target":"project","id":%1})").arg(projectId).toUtf8())));
    const QString expected = start.toLocalTime().toString(QStringLiteral("dd.MM.yyyy, HH:mm")) + QStringLiteral(" Uhr");
    EXPECT_TRUE(summary.contains(expected)) << summary.toStdString();
}

INSTANTIATE_TEST_SUITE_P(ProgramZones, ZoneAgreement, testing::Values("UTC", "America/New_York", "Europe/Berlin"),
                         [](const auto &info) {
                             std::string name = info.param;
                             std::replace(name.begin(), name.end(), '/', '_');
                             return name;
                         });

} // namespace
