// The program and the stand-in server in different time zones: the studio's server keeps Berlin time,
// the program runs elsewhere. A date without a time (an all-day appointment, the date a public form
// asked for or an import brought, an invoice's dates) keeps its day on the dashboard, in the calendar
// and its list, in a project's date notice and receipts, in the invoices, the invoice editor and the
// desktop service; what is overdue turns on the studio's day; an instant shows the program's clock
// time there and in the assistant's answer alike, also on a day the clocks change.
#include "../ApplicationModel/SignedInModel.h"
#include "Support/FixedClock.h"
#include "Support/ServerSettingScope.h"
#include "Support/TimeZoneScope.h"

#include "Desktop/RecordEntities.h"
#include "Desktop/RecordReading.h"
#include "Screens/Assistant/KeldoAIText.h"
#include "Screens/Calendar/AppointmentDraft.h"
#include "Screens/Calendar/CalendarModel.h"
#include "Screens/Calendar/EventText.h"
#include "Screens/Contacts/ContactTabs.h"
#include "Screens/Dashboard/DashboardTexts.h"
#include "Screens/Invoices/InvoiceListModel.h"
#include "Screens/Invoices/OverviewResult.h"
#include "Screens/ProjectPage/ProjectNotices.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ReceiptTexts.h"
#include "Sheets/EditSheets/ContactPage.h"
#include "Sheets/InvoiceEditor/InvoiceEditorLoad.h"
#include "UI/Format.h"
#include "UI/InvoiceLine.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Appointments.h"
#include "KeldoraAPI/Operations/Calendar.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Dashboard.h"
#include "KeldoraAPI/Operations/Import.h"
#include "KeldoraAPI/Operations/Invoices.h"
#include "KeldoraAPI/Operations/Projects.h"

#include "KeldoraKit/PlanText.h"

#include <QTimeZone>

#include <httplib.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

using namespace Keldora;
using KeldoraTest::await;

namespace {

using CalendarEvent = Components::Schemas::CalendarEvent;

const QTimeZone berlin("Europe/Berlin");

QString dayKey(QDate day)
{
    return day.toString(Qt::ISODate);
}

// The program's zone, and the moment on the wall clock: just before or just after the studio's
// midnight that starts its change to summer time, where the program's day, the studio's and UTC's
// are not all one.
struct ZoneAndMoment {
    const char *zone;
    const char *atStudio;
    QDateTime moment;
};

void PrintTo(const ZoneAndMoment &row, std::ostream *out)
{
    *out << row.zone << " " << row.moment.toString(Qt::ISODate).toStdString();
}

std::vector<ZoneAndMoment> aroundTheStudiosMidnight(std::initializer_list<const char *> zones)
{
    std::vector<ZoneAndMoment> rows;
    for (const char *zone : zones) {
        rows.push_back({zone, "before_midnight", QDateTime(QDate(2027, 3, 27), QTime(23, 30), berlin)});
        rows.push_back({zone, "after_midnight", QDateTime(QDate(2027, 3, 28), QTime(0, 30), berlin)});
    }
    return rows;
}

class ZoneAgreement : public testing::TestWithParam<ZoneAndMoment> {
protected:
    void SetUp() override
    {
        clock = std::make_unique<KeldoraTest::FixedClock>(GetParam().moment);
        {
            // The stand-in starts in its machine's zone, the program then runs in the zone of the case.
            const KeldoraTest::TimeZoneScope machine(serverMachineZone());
            model = std::make_unique<KeldoraTest::SignedInModel>();
        }
        zone = std::make_unique<KeldoraTest::TimeZoneScope>(GetParam().zone);
        ASSERT_TRUE(model->signedIn);
    }
    void TearDown() override
    {
        zone.reset();
        model.reset();
        clock.reset();
    }
    // The studio's server keeps the studio's time.
    virtual const char *serverMachineZone() const { return "Europe/Berlin"; }

    void create(const QString &title, bool allDay, const QString &startsAt, std::optional<qint64> projectId = {})
    {
        using Create = Operations::AppointmentsCreate::InputBody::JsonPayload;
        Operations::AppointmentsCreate::Input input;
        input.body.payload = Create{.title = title,
                                    .kind = Create::KindPayload::sonstiges,
                                    .allDay = allDay,
                                    .startsAt = startsAt,
                                    .endsAt = std::nullopt,
                                    .location = std::nullopt,
                                    .notes = std::nullopt,
                                    .projectId = projectId};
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
        static_cast<ProjectPage::ResultPayload &>(page) =
            await((**model).api().projectsGet(std::move(get))).ok().body.json().result;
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

    std::unique_ptr<KeldoraTest::FixedClock> clock;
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
    import.body.payload.mapping.additionalProperties = {{QStringLiteral("title"), 0},
                                                        {QStringLiteral("contactName"), 1},
                                                        { QStringLiteral("eventDate"),
                                                          2 }};
    for (const QDate day : days) {
        create(QStringLiteral("Ganztags %1").arg(dayKey(day)), true, dayKey(day));
        create(QStringLiteral("Zweiter %1").arg(dayKey(day)), true, dayKey(day));
        import.body.payload.rows.append({QStringLiteral("Wunsch %1").arg(dayKey(day)), QStringLiteral("Zonen Kontakt"),
                                         day.toString(u"dd.MM.yyyy")});
    }
    await((**model).api().importRun(std::move(import))).ok();

    const auto dashboard =
        await((**model).api().dashboardGet(Operations::DashboardGet::Input{})).ok().body.json().result;
    const QString soonTitle = QStringLiteral("Ganztags %1").arg(dayKey(soon));
    const auto upcoming = std::find_if(dashboard.upcomingAppts.begin(), dashboard.upcomingAppts.end(),
                                       [&](const auto &a) { return a.title == soonTitle; });
    ASSERT_NE(upcoming, dashboard.upcomingAppts.end());
    EXPECT_EQ(DashboardTexts::appointmentWhen(*upcoming, true, QDateTime::currentDateTime()),
              UI::Format::date(soon.startOfDay()));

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

        EXPECT_EQ(EventText::listDetail(event),
                  UI::Format::fields(day.startOfDay(), u"EEEdMMM") + QStringLiteral(" · Ganztägig"));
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
        const QString when = UI::Format::date(day.startOfDay()); // an all-day entry by its day alone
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
    const CalendarEvent event = named(events(dayKey(day.addDays(-1)) + QStringLiteral("T00:00:00Z"),
                                             dayKey(day.addDays(2)) + QStringLiteral("T00:00:00Z")),
                                      QStringLiteral("Vorgespräch Zonen"));
    const QString clock = start.toLocalTime().toString(QStringLiteral("HH:mm"));
    EXPECT_TRUE(Desktop::appointmentEntity(event).when().endsWith(clock))
        << Desktop::appointmentEntity(event).when().toStdString();
    EXPECT_EQ(UI::Format::time(event.startsAt), clock);

    const KeldoraTest::ServerSettingScope serverSetting{model->server().server()};
    const QString summary = await(keldoAIText(
        **model,
        KeldoraAPI::JSONValue::fromJson(
            QStringLiteral(R"({"action":"summarize","target":"project","id":%1})").arg(projectId).toUtf8())));
    const QString expected = start.toLocalTime().toString(QStringLiteral("dd.MM.yyyy, HH:mm")) + QStringLiteral(" Uhr");
    EXPECT_TRUE(summary.contains(expected)) << summary.toStdString();
}

// Also east of the studio, where the program's day runs ahead of the studio's for half of it; and the
// stand-in on a machine whose clock keeps another zone, one whose day is not the studio's right now (a
// day ahead in Kiritimati or a day behind in Honolulu, one of which holds at any hour).
class InvoiceZoneAgreement : public ZoneAgreement {
protected:
    const char *serverMachineZone() const override
    {
        const QDateTime now = QDateTime::currentDateTimeUtc();
        return now.toTimeZone(QTimeZone("Pacific/Kiritimati")).date() != now.toTimeZone(berlin).date()
            ? "Pacific/Kiritimati"
            : "Pacific/Honolulu";
    }

    using Save = Operations::InvoicesSave::Input::Body::JsonPayload;

    qint64 saved(Save body, bool finalised)
    {
        body.discountKind = Save::DiscountKindPayload::none;
        body.discountValue = 0;
        body.taxRate = 19;
        body.pricingMode = Save::PricingModePayload::brutto;
        body.items = {{QStringLiteral("Hochzeitsreportage"), std::nullopt, 1000, 150000}};
        // An invoice bills a service rendered, on its day.
        if (body._type == Save::_TypePayload::rechnung && !body.serviceDate)
            body.serviceDate = QStringLiteral("2027-03-01");
        const qint64 id = await((**model).api().invoicesSave(Operations::InvoicesSave::Input::Body{std::move(body)}))
                              .ok()
                              .body.json()
                              .result.id;
        if (finalised)
            await((**model).api().invoicesFinalize(Operations::InvoicesFinalize::Input::Body{{.id = id}})).ok();
        return id;
    }
};

TEST_P(InvoiceZoneAgreement, InvoiceDatesKeepTheirDayAndTheStudiosDayDecidesWhatIsOverdue)
{
    const QDate studioToday = QDateTime::currentDateTimeUtc().toTimeZone(berlin).date();
    Operations::ImportRun::Input import;
    import.body.payload.entity = Operations::ImportRun::Input::Body::JsonPayload::EntityPayload::project;
    import.body.payload.mapping.additionalProperties = {{QStringLiteral("title"), 0},
                                                        { QStringLiteral("contactName"),
                                                          1 }};
    import.body.payload.rows = {{ QStringLiteral("Belege Zonen"), QStringLiteral("Belege Kontakt") }};
    await((**model).api().importRun(std::move(import))).ok();
    const ProjectPage::Project project = projectNamed(QStringLiteral("Belege Zonen")).project;
    ASSERT_NE(project.id, 0);
    // The imported contact lives at an address its invoices can name.
    await((**model).api().contactsUpdate(
              Operations::ContactsUpdate::Input::Body{{.name = QStringLiteral("Belege Kontakt"),
                                                       .address = QStringLiteral("Hauptstraße 5\n04109 Leipzig"),
                                                       .id = project.contactId}}))
        .ok();

    using Type = Save::_TypePayload;
    const auto day = [](QDate d) { return std::optional(dayKey(d)); };
    const qint64 bill = saved({.projectId = project.id,
                               ._type = Type::rechnung,
                               .dueDate = day({2027, 3, 15}),
                               .serviceDate = day({2027, 3, 1})},
                              true);
    const qint64 offer =
        saved({.projectId = project.id, ._type = Type::angebot, .validUntil = day({2027, 3, 28})}, false);
    const qint64 dueYesterday =
        saved({.projectId = project.id, ._type = Type::rechnung, .dueDate = day(studioToday.addDays(-1))}, true);
    const qint64 dueToday =
        saved({.projectId = project.id, ._type = Type::rechnung, .dueDate = day(studioToday)}, true);
    const qint64 inRates =
        saved({.projectId = project.id,
               ._type = Type::rechnung,
               .installments = QList<Save::InstallmentsPayloadPayload>{{75000, dayKey(studioToday.addDays(-1))},
                                                                       {75000, dayKey(studioToday)}}},
              true);
    // An event at half past midnight in the studio, the evening before in UTC: the plan counts from the studio's day.
    const qint64 plannedProject = await((**model).api().projectsCreate(Operations::ProjectsCreate::Input::Body{
                                            {.contactId = project.contactId,
                                             .title = QStringLiteral("Plan Zonen"),
                                             .eventDate = QStringLiteral("2027-06-14T22:30:00Z")}}))
                                      .ok()
                                      .body.json()
                                      .result.id;
    using Plan = Save::PaymentPlanPayload;
    Save withPlan{.projectId = plannedProject, ._type = Type::angebot};
    withPlan.paymentPlan =
        Plan{.steps = {{QStringLiteral("Anzahlung"),
                        Plan::StepsPayloadPayload::KindPayload::percent,
                        30,
                        {Plan::StepsPayloadPayload::IssuePayload::_TypePayload::beforeEvent, 0}}},
             .rest = {QStringLiteral("Restzahlung"), {Plan::RestPayload::IssuePayload::_TypePayload::afterEvent, 0}},
             .termDays = 14};
    const qint64 planOffer = saved(std::move(withPlan), false);
    await(
        (**model).api().invoicesAcceptManually(Operations::InvoicesAcceptManually::Input::Body{{.offerId = planOffer}}))
        .ok();

    const OverviewResult overview =
        await((**model).api().invoicesOverview(Operations::InvoicesOverview::Input{})).ok().body.json().result;
    using Detail = Components::Schemas::InvoiceDetail;
    const auto document = [&](const std::function<bool(const Detail &)> &which) {
        for (const QList<Detail> *documents : {&overview.bills, &overview.offers}) {
            const auto found = std::find_if(documents->begin(), documents->end(), which);
            if (found != documents->end())
                return *found;
        }
        return Detail{};
    };
    const auto detail = [&](qint64 id) { return document([&](const Detail &d) { return d.id == id; }); };
    InvoiceListModel list;
    list.setRows(overview.bills);
    QString listedDue;
    for (int row = 0; row < list.rowCount(); ++row) {
        if (overview.bills.at(row).id == bill)
            listedDue = list.data(list.index(row, InvoiceListModel::due), Qt::DisplayRole).toString();
    }

    const ProjectPage page = projectNamed(QStringLiteral("Belege Zonen"));
    // The receipts at a moment of the program's clock.
    const auto receipt = [&](qint64 id, QDate day, QTime time) {
        const auto found =
            std::find_if(page.invoices.begin(), page.invoices.end(), [&](const auto &i) { return i.id == id; });
        return found == page.invoices.end() ? QStringLiteral("fehlt")
                                            : ReceiptTexts::of(*found, QDateTime(day, time)).caption;
    };

    Operations::ContactsGet::Input contact;
    contact.body.payload = {.id = project.contactId};
    ContactPage contactPage;
    static_cast<ContactPage::ResultPayload &>(contactPage) =
        await((**model).api().contactsGet(std::move(contact))).ok().body.json().result;
    QString contactsDate;
    for (const UI::InvoiceLine &line : invoiceLines(contactPage)) {
        if (line.id == bill)
            contactsDate = line.date;
    }

    InvoiceEditorDraft draft(InvoiceEditorRequest::edit(bill));
    adoptDocument(draft, detail(bill));
    const KeldoraAPI::JSONValue sentAgain = draft.body();
    const auto sent = [&](const QString &key) {
        const KeldoraAPI::JSONValue member = sentAgain.asObject()->value(key);
        return member.asString() ? *member.asString() : QString();
    };

    const auto overdue = [&](qint64 id) {
        return detail(id).overdue ? QStringLiteral("überfällig") : QStringLiteral("nicht überfällig");
    };
    const auto rateStates = [&] {
        QStringList states;
        for (const auto &state :
             detail(inRates).installmentStates.value_or(QList<Components::Schemas::InstallmentState>{}))
            states.append(KeldoraAPI::rawValue(state.status));
        return states.join(u' ');
    };
    const std::optional<Components::Schemas::PlanOverview> plan = detail(planOffer).plan;
    const Detail deposit = document([&](const Detail &d) { return d.sourceOfferId == planOffer && d.planStep == 0; });
    const QString issued = UI::Format::date(studioToday.startOfDay());
    const struct {
        const char *where;
        QString shown;
        QString expected;
    } rows[] = {
        {"the invoices' due column", listedDue, QStringLiteral("15.3.2027")},
        {"the project's receipt on its due day", receipt(bill, {2027, 3, 15}, {23, 30}),
         QStringLiteral("fällig 15.3.2027")},
        {"the project's receipt the day after", receipt(bill, {2027, 3, 16}, {0, 30}),
         QStringLiteral("überfällig seit 15.3.2027")},
        {"the project's offer", receipt(offer, {2027, 3, 1}, {12, 0}), QStringLiteral("gültig bis 28.3.2027")},
        {"the contact's documents", contactsDate, issued},
        {"the editor's due date", draft.dueDate ? dayKey(*draft.dueDate) : QString(), QStringLiteral("2027-03-15")},
        {"the editor's service date", draft.serviceDate ? dayKey(*draft.serviceDate) : QString(),
         QStringLiteral("2027-03-01")},
        {"the editor sends the due date it loaded", sent(QStringLiteral("dueDate")), QStringLiteral("2027-03-15")},
        {"the editor sends the service date it loaded", sent(QStringLiteral("serviceDate")),
         QStringLiteral("2027-03-01")},
        {"the desktop's invoice",
         Desktop::invoiceEntity(detail(bill), false).display().subtitle.section(QStringLiteral(" · "), -1),
         Desktop::shortDate(studioToday.startOfDay())},
        {"due on the studio's yesterday", overdue(dueYesterday), QStringLiteral("überfällig")},
        {"due on the studio's today", overdue(dueToday), QStringLiteral("nicht überfällig")},
        {"instalments due yesterday and today", rateStates(), QStringLiteral("ueberfaellig offen")},
        {"the plan's step on the event's day",
         plan && !plan->steps.isEmpty() ? KeldoraKit::PlanText::day(plan->steps.first().issueDate) : QString(),
         QStringLiteral("15.06.2027")},
        {"the deposit it drafted", UI::Format::calendarDate(deposit.issueDate), QStringLiteral("15.6.2027")},
    };
    for (const auto &row : rows)
        EXPECT_EQ(row.shown, row.expected) << row.where;
}

const auto zoneName = [](const auto &info) {
    std::string name = info.param.zone;
    std::replace(name.begin(), name.end(), '/', '_');
    return name + "_" + info.param.atStudio;
};

INSTANTIATE_TEST_SUITE_P(ProgramZones, ZoneAgreement,
                         testing::ValuesIn(aroundTheStudiosMidnight({"UTC", "America/New_York", "Europe/Berlin"})),
                         zoneName);
INSTANTIATE_TEST_SUITE_P(ProgramZones, InvoiceZoneAgreement,
                         testing::ValuesIn(aroundTheStudiosMidnight({"UTC", "America/New_York", "Europe/Berlin",
                                                                     "Pacific/Auckland"})),
                         zoneName);

} // namespace
