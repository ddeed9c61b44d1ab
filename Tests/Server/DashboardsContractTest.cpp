// The dashboard and the dashboards of each user against the stand-in's demo data, through the client's
// generated types: each reply has to fit the client's strict decoding, and the figures follow the data.
#include "ContractFixture.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Appointments.h"
#include "KeldoraAPI/Operations/Dashboard.h"
#include "KeldoraAPI/Operations/Dashboards.h"
#include "KeldoraAPI/Operations/Onboarding.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraAPI/Operations/Tasks.h"
#include "KeldoraAPI/Schemas/Dashboard.h"

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

using Components::Schemas::Dashboard;
using Components::Schemas::DashboardState;

class DashboardsContract : public ContractFixture {
protected:
    Dashboard dashboard(Client &client)
    {
        return run(client.dashboardGet(DashboardGet::Input::Body{})).ok().body.json().result;
    }
    DashboardState state(Client &client)
    {
        return run(client.dashboardsState(DashboardsState::Input::Body{})).ok().body.json().result;
    }
    static qint64 idNamed(const DashboardState &state, const QString &name)
    {
        for (const auto &summary : state.dashboards) {
            if (summary.name == name)
                return summary.id;
        }
        ADD_FAILURE() << "no dashboard " << name.toStdString();
        return 0;
    }
};

TEST_F(DashboardsContract, TheStudiosStartPage)
{
    Client owner = clientFor(studioOwner);
    const Dashboard d = dashboard(owner);
    ASSERT_TRUE(d.dashboardState);
    EXPECT_EQ(d.dashboardState->activeKind, DashboardState::ActiveKindPayload::grid);
    EXPECT_EQ(d.dashboardState->layout.half,
              (QList<QString>{QStringLiteral("aufgaben-status"), QStringLiteral("today")}));
    EXPECT_FALSE(d.statistics) << "only a statistics dashboard carries the data set";
    ASSERT_TRUE(d.onboarding);
    EXPECT_EQ(d.onboarding->total, d.onboarding->steps.size());
    EXPECT_GT(d.onboarding->doneCount, 0);
    EXPECT_TRUE(d.onboarding->complete) << "the studio has done every step of the setup";
    EXPECT_TRUE(d.onboarding->welcomeSeen);

    EXPECT_GT(d.stats.openInquiries, 0);
    EXPECT_GT(d.stats.bookings, 0);
    EXPECT_GT(d.stats.revenueInProgressCents, 0);
    EXPECT_EQ(d.stats.openTasks, d.taskByStatus.offen + d.taskByStatus.inArbeit);
    qint64 byCategory = 0;
    for (const auto &category : d.taskCategories)
        byCategory += category.n;
    EXPECT_EQ(byCategory, d.stats.openTasks);
    EXPECT_EQ(d.categoryLabels.additionalProperties.value(QStringLiteral("hochzeit")), QStringLiteral("Hochzeit"));
    EXPECT_FALSE(d.newInquiries.isEmpty());
    EXPECT_FALSE(d.overviewRequests.isEmpty());
    EXPECT_FALSE(d.upcomingAppts.isEmpty());
    EXPECT_FALSE(d.conflicts.isEmpty());
    ASSERT_FALSE(d.pendingDocs.isEmpty());
    for (const auto &document : d.pendingDocs) {
        EXPECT_EQ(document.status, Dashboard::PendingDocsPayloadPayload::StatusPayload::gesendet);
        EXPECT_TRUE(document.project && document.project->contact);
    }
    for (const auto &appointment : d.todayAppts + d.upcomingAppts)
        EXPECT_LT(appointment.startsAt, QDateTime::currentDateTimeUtc().addDays(16));

    // The owner of the other workspace sees her own small studio.
    Client weddings = clientFor(weddingsOwner);
    const Dashboard other = dashboard(weddings);
    EXPECT_EQ(other.stats.openInquiries, 1);
    EXPECT_EQ(other.stats.revenueInProgressCents, 290000);
}

// A busy calendar gives the card a bounded list: only appointments that still run today or later,
// each overlapping pair once, no more pairs than the card lists, in date order.
TEST_F(DashboardsContract, ConflictsAreBounded)
{
    Client owner = clientFor(studioOwner);
    const QDateTime tomorrow = QDateTime(QDate::currentDate().addDays(1), QTime(9, 0), Qt::UTC);
    const auto create = [&](const QString &title, const QDateTime &start) {
        AppointmentsCreate::Input::Body::JsonPayload body;
        body.title = title;
        body.startsAt = start.toString(Qt::ISODate);
        body.endsAt = start.addSecs(3 * 3600).toString(Qt::ISODate);
        ASSERT_EQ(run(owner.appointmentsCreate(AppointmentsCreate::Input::Body{std::move(body)})).currentCase(),
                  AppointmentsCreate::Output::Case::ok);
    };
    for (int i = 0; i < 12; ++i)
        create(QStringLiteral("Termin %1").arg(i), tomorrow.addSecs(i * 60)); // 66 overlapping pairs
    create(QStringLiteral("Gestern A"), tomorrow.addDays(-3));
    create(QStringLiteral("Gestern B"), tomorrow.addDays(-3).addSecs(600));

    const Dashboard d = dashboard(owner);
    EXPECT_EQ(d.conflicts.size(), 20);
    QSet<std::pair<qint64, qint64>> pairs;
    const QDateTime today = QDateTime(QDate::currentDate().addDays(-1), QTime(0, 0), Qt::UTC);
    for (const auto &conflict : d.conflicts) {
        EXPECT_LT(conflict.aId, conflict.bId);
        EXPECT_TRUE(pairs.insert({conflict.aId, conflict.bId}) != pairs.end());
        EXPECT_GE(conflict.startsAt, today) << conflict.a.toStdString() << " ↔ " << conflict.b.toStdString();
        EXPECT_FALSE(conflict.a.startsWith(QLatin1String("Gestern")));
    }
    EXPECT_EQ(pairs.size(), d.conflicts.size());
    // Listed by the day and time their overlaps begin, as the card names them.
    for (qsizetype index = 1; index < d.conflicts.size(); ++index)
        EXPECT_LE(d.conflicts.at(index - 1).startsAt, d.conflicts.at(index).startsAt) << index;
}

// What onboarding.update records is what the checklist shows: a tick for the workspace, the welcome
// for the user who saw it.
TEST_F(DashboardsContract, TheChecklistShowsWhatWasRecorded)
{
    using Update = OnboardingUpdate::Input::Body::JsonPayload;
    const auto record = [](Client &client, const Update &update) {
        EXPECT_TRUE(run(client.onboardingUpdate(OnboardingUpdate::Input::Body{update})).ok().body.json().result.ok);
    };
    const auto tick = [](const QString &step, bool done) {
        return Update{
            Update::Case1Payload{.action = Update::Case1Payload::ActionPayload::step, .stepId = step, .done = done}};
    };
    const auto stepDone = [](const Dashboard &d, const QString &id) {
        for (const auto &step : d.onboarding->steps) {
            if (step.id == id)
                return step.done;
        }
        ADD_FAILURE() << "no step " << id.toStdString();
        return false;
    };

    // The small studio of the other workspace has steps left; its owner works through them.
    Client weddings = clientFor(weddingsOwner);
    const Dashboard before = dashboard(weddings);
    ASSERT_TRUE(before.onboarding);
    EXPECT_FALSE(before.onboarding->welcomeSeen);
    QString open;
    for (const auto &step : before.onboarding->steps) {
        if (!step.done)
            open = step.id;
    }
    ASSERT_FALSE(open.isEmpty()) << "the small studio has a step of the checklist to do";

    record(weddings, tick(open, true));
    record(weddings, Update{Update::Case2Payload{.action = Update::Case2Payload::ActionPayload::welcomeSeen}});
    record(weddings, Update{Update::Case4Payload{.action = Update::Case4Payload::ActionPayload::dismiss}});
    const Dashboard after = dashboard(weddings);
    EXPECT_TRUE(stepDone(after, open));
    EXPECT_EQ(after.onboarding->doneCount, before.onboarding->doneCount + 1);
    EXPECT_TRUE(after.onboarding->welcomeSeen);
    EXPECT_TRUE(after.onboarding->dismissed);

    record(weddings, tick(open, false));
    EXPECT_FALSE(stepDone(dashboard(weddings), open));
    Client member = clientFor(studioMember);
    const Dashboard studios = dashboard(member);
    EXPECT_FALSE(studios.onboarding->welcomeSeen) << "the welcome is each user's own";
    EXPECT_FALSE(studios.onboarding->dismissed) << "the checklist is hidden for its own workspace only";
}

TEST_F(DashboardsContract, FiguresFollowTheData)
{
    Client admin = clientFor(studioAdmin);
    const Dashboard before = dashboard(admin);
    run(admin.tasksCreate(TasksCreate::Input::Body{{.title = QStringLiteral("Kennzahlprobe"), .projectId = 1}})).ok();
    const qint64 project = run(admin.projectsCreate(ProjectsCreate::Input::Body{
                                   {.contactId = 2, .title = QStringLiteral("Neue Anfrage Probe")}}))
                               .ok()
                               .body.json()
                               .result.id;
    const Dashboard after = dashboard(admin);
    EXPECT_EQ(after.stats.openTasks, before.stats.openTasks + 1);
    EXPECT_EQ(after.taskByStatus.offen, before.taskByStatus.offen + 1);
    EXPECT_EQ(after.stats.openInquiries, before.stats.openInquiries + 1);
    ASSERT_FALSE(after.newInquiries.isEmpty());
    EXPECT_EQ(after.newInquiries.first().id, project);

    run(admin.projectsSetStatus(ProjectsSetStatus::Input::Body{{.id = project, .status = QStringLiteral("gebucht")}}))
        .ok();
    const Dashboard booked = dashboard(admin);
    EXPECT_EQ(booked.stats.bookings, before.stats.bookings + 1);
    EXPECT_EQ(booked.stats.openInquiries, before.stats.openInquiries);
    for (const auto &request : booked.overviewRequests) {
        if (request.id == project) {
            EXPECT_TRUE(request.booked);
            EXPECT_EQ(request.kind, QStringLiteral("gebucht"));
        }
    }
}

TEST_F(DashboardsContract, EachUserKeepsTheirOwnDashboards)
{
    Client member = clientFor(studioMember);
    const DashboardState first = state(member);
    ASSERT_EQ(first.dashboards.size(), 2) << "made on first use";
    EXPECT_TRUE(first.dashboards.first().isDefault);
    EXPECT_EQ(first.layout.order.size(), 8);

    const qint64 created =
        run(member.dashboardsCreate(DashboardsCreate::Input::Body{{.name = QStringLiteral("  Mein Überblick ")}}))
            .ok()
            .body.json()
            .result.id;
    EXPECT_EQ(state(member).activeId, created);
    run(member.dashboardsRename(
            DashboardsRename::Input::Body{{.dashboardId = created, .name = QStringLiteral("Montag")}}))
        .ok();
    const JSONValue layout =
        JSONValue::fromJson(R"({"order":["tasks","kpis"],"hidden":["documents"],"half":["tasks"]})");
    const auto saved =
        run(member.dashboardsSaveLayout(DashboardsSaveLayout::Input::Body{{.dashboardId = created, .layout = layout}}))
            .ok()
            .body.json()
            .result;
    EXPECT_EQ(saved.ok, true);
    const DashboardState renamed = state(member);
    EXPECT_EQ(idNamed(renamed, QStringLiteral("Montag")), created);
    EXPECT_EQ(renamed.layout.order, (QList<QString>{QStringLiteral("tasks"), QStringLiteral("kpis")}));
    EXPECT_EQ(renamed.layout.hidden, QList<QString>{QStringLiteral("documents")});

    const qint64 statistics = idNamed(renamed, QStringLiteral("Statistik"));
    run(member.dashboardsSetActive(DashboardsSetActive::Input::Body{{.dashboardId = statistics}})).ok();
    const Dashboard withData = dashboard(member);
    EXPECT_EQ(withData.dashboardState->activeKind, DashboardState::ActiveKindPayload::statistik);
    ASSERT_TRUE(withData.statistics);
    for (const char *key : {"categoryLabels", "projects", "invoices", "appointments", "tasks", "messages"}) {
        const JSONValue list = withData.statistics->additionalProperties.value(QString::fromLatin1(key));
        EXPECT_TRUE(list.asObject() ? !list.asObject()->isEmpty() : list.asArray() && !list.asArray()->isEmpty())
            << key;
    }

    run(member.dashboardsDelete(DashboardsDelete::Input::Body{{.dashboardId = statistics}})).ok();
    const DashboardState after = state(member);
    EXPECT_EQ(after.dashboards.size(), 2);
    EXPECT_TRUE(after.dashboards.first().isDefault);
    EXPECT_EQ(after.activeId, after.dashboards.first().id) << "the deleted active dashboard falls back to the default";

    // The owner's dashboards are not the member's.
    Client owner = clientFor(studioOwner);
    EXPECT_EQ(state(owner).dashboards.size(), 3);
    EXPECT_EQ(run(owner.dashboardsRename(
                      DashboardsRename::Input::Body{{.dashboardId = created, .name = QStringLiteral("x")}}))
                  .currentCase(),
              DashboardsRename::Output::Case::notFound);
}

// The statistics screen counts bookings, the booking rate and booked revenue from the flags the data
// set serves: a project is booked in a stage of kind booked or closed, and lost only in a lost stage.
TEST_F(DashboardsContract, TheStatisticsDataSetFlagsAProjectByItsStagesKind)
{
    Client owner = clientFor(studioOwner);
    run(owner.dashboardsSetActive(
            DashboardsSetActive::Input::Body{{.dashboardId = idNamed(state(owner), QStringLiteral("Statistik"))}}))
        .ok();
    const auto flagsOf = [&](qint64 project) -> std::pair<bool, bool> {
        const Dashboard withData = dashboard(owner);
        if (!withData.statistics) {
            ADD_FAILURE() << "no data set";
            return {};
        }
        const JSONValue list = withData.statistics->additionalProperties.value(QStringLiteral("projects"));
        for (const JSONValue &entry : list.asArray() ? *list.asArray() : JSONValue::Array{}) {
            const JSONValue::Object &fields = *entry.asObject();
            const JSONValue id = fields.value(QStringLiteral("id"));
            const JSONValue booked = fields.value(QStringLiteral("booked"));
            const JSONValue lost = fields.value(QStringLiteral("lost"));
            if (id.asNumber() && *id.asNumber() == double(project) && booked.asBool() && lost.asBool())
                return {*booked.asBool(), *lost.asBool()};
        }
        ADD_FAILURE() << "project " << project << " is not in the data set";
        return {};
    };
    const qint64 project =
        run(owner.projectsList(ProjectsList::Input::Body{})).ok().body.json().result.items.first().id;
    const struct {
        const char *stage;
        bool booked;
        bool lost;
    } stages[] = {
        {"anfrage", false, false}, {"kontaktiert", false, false},  {"angebot", false, false},
        {"gebucht", true, false},  {"abgeschlossen", true, false}, {"verloren", false, true},
    };
    for (const auto &[stage, booked, lost] : stages) {
        run(owner.projectsSetStatus(
                ProjectsSetStatus::Input::Body{{.id = project, .status = QString::fromLatin1(stage)}}))
            .ok();
        EXPECT_EQ(flagsOf(project), std::pair(booked, lost)) << stage << " (booked, lost)";
    }
}

class DashboardRefusals : public Refusals {};

TEST_P(DashboardRefusals, UseTheErrorEnvelope)
{
    expectRefusedFor(studioOwner);
}

// The owner's first dashboards, made with the account, are 1 (default, a grid) and 2 (statistics).
INSTANTIATE_TEST_SUITE_P(
    Owner, DashboardRefusals,
    testing::Values(Refusal{"deleteDefault", "dashboards.delete", R"({"dashboardId":1})", 400},
                    Refusal{"blankName", "dashboards.create", R"({"name":"  "})", 400},
                    Refusal{"layoutNoObject", "dashboards.saveLayout", R"({"dashboardId":1,"layout":[1,2]})", 400},
                    Refusal{"layoutExtraKey", "dashboards.saveLayout",
                            R"({"dashboardId":1,"layout":{"order":[],"hidden":[],"x":1}})", 400},
                    Refusal{"layoutOfStatistics", "dashboards.saveLayout",
                            R"({"dashboardId":2,"layout":{"order":[],"hidden":[]}})", 400},
                    Refusal{"unknownDashboard", "dashboards.setActive", R"({"dashboardId":9999})", 404}),
    &Refusals::nameOf);

} // namespace
