// The workflows handlers of the stand-in through the client's generated types, and the runs they
// start: each trigger's occasion starts a run where the trigger's setting asks for it, a wait step
// goes on when its time comes or when resumed, a set-field step stores a value of its field's type
// and a condition compares one in it.
#include "ContractFixture.h"
#include "Support/FixedClock.h"

#include "Database.h"
#include "Handlers/Rows.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Appointments.h"
#include "KeldoraAPI/Operations/Contacts.h"
#include "KeldoraAPI/Operations/Invoices.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraAPI/Operations/Settings.h"
#include "KeldoraAPI/Operations/Tasks.h"
#include "KeldoraAPI/Operations/Workflows.h"

#include <QRegularExpression>
#include <QUrl>

#include <chrono>

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

// Demo projects in seeding order: the family in the park (stage "anfrage"; the newer of the two
// projects of its contact, who has no phone) and Lukas & Hannah's wedding inquiry.
constexpr qint64 familyProject = 3;
constexpr qint64 familyContact = 3;
constexpr qint64 lukasProject = 7;

using Automations = WorkflowsPage::OutputOk::Body::JsonPayload::ResultPayload;
using Step = WorkflowsSave::Input::Body::JsonPayload::ActionsPayloadPayload;
using WorkflowRun = Components::Schemas::WorkflowRun;

Step step(const char *type, JSONObject settings = {})
{
    return {._type = QString::fromLatin1(type), .additionalProperties = std::move(settings)};
}

JSONValue jsonText(const char *value)
{
    return JSONValue::string(QString::fromUtf8(value));
}

class WorkflowsContract : public ContractFixture {
protected:
    Automations automations(Client &client)
    {
        return run(client.workflowsPage(WorkflowsPage::Input::Body{})).ok().body.json().result;
    }

    qint64 workflowNamed(Client &client, const QString &name)
    {
        for (const auto &workflow : automations(client).workflows) {
            if (workflow.name == name)
                return workflow.id;
        }
        ADD_FAILURE() << "no automation " << name.toStdString();
        return 0;
    }

    ProjectsGet::OutputOk::Body::JsonPayload::ResultPayload page(Client &client, qint64 project)
    {
        return run(client.projectsGet(ProjectsGet::Input::Body{{.id = project}})).ok().body.json().result;
    }

    std::optional<WorkflowRun> runOf(Client &client, qint64 project, const QString &workflow)
    {
        for (const WorkflowRun &entry : page(client, project).workflowRuns) {
            if (entry.workflowName == workflow)
                return entry;
        }
        return std::nullopt;
    }

    bool hasNote(Client &client, qint64 project, const QString &body)
    {
        const auto notes = page(client, project).project.notes;
        return std::any_of(notes.cbegin(), notes.cend(), [&](const auto &note) { return note.body == body; });
    }

    // Saves an automation that runs `actions` when a project enters `stage`.
    void saveOnEnteringStage(Client &client, const QString &name, const char *stage, QList<Step> actions)
    {
        run(client.workflowsSave(WorkflowsSave::Input::Body{
                {.name = name,
                 .trigger = QStringLiteral("status_geaendert"),
                 .triggerConfig =
                     WorkflowsSave::Input::Body::JsonPayload::TriggerConfigPayload{
                         .additionalProperties = {{QStringLiteral("status"), jsonText(stage)}}},
                 .actions = std::move(actions)}}))
            .ok();
    }

    static void changeDatabase(const char *sql)
    {
        KeldoraServer::Database database(s_server->databasePath());
        database.exec(sql);
    }

    // Gives the family's project the number field "budget", the select "paket" [Klein, Groß], the
    // checkbox "galerie" and the date "shooting", and these stored values.
    static void giveTypedFields(const std::string &values)
    {
        changeDatabase(
            ("INSERT INTO field_definitions (tenant_id, entity, key, label, type, options) "
             "SELECT tenant_id, 'project', column1, column2, column3, column4 FROM projects, (VALUES "
             "('budget', 'Budget', 'number', NULL), ('paket', 'Paket', 'select', '[\"Klein\",\"Groß\"]'), "
             "('galerie', 'Online-Galerie', 'checkbox', NULL), ('shooting', 'Shooting', 'date', NULL)) WHERE id = 3;"
             "UPDATE projects SET custom_fields = '"
             + values + "' WHERE id = 3")
                .c_str());
    }
};

TEST_F(WorkflowsContract, ThePageListsTheAutomationsAndTheEditorsOptions)
{
    Client client = clientFor(studioMember);
    const Automations page = automations(client);
    EXPECT_EQ(page.workflows.size(), 6);
    EXPECT_EQ(page.activeCount, 4);
    const auto answer = std::find_if(page.workflows.cbegin(), page.workflows.cend(),
                                     [](const auto &workflow) { return workflow.name == u"Neue Anfrage beantworten"; });
    ASSERT_NE(answer, page.workflows.cend());
    EXPECT_EQ(answer->trigger, QStringLiteral("anfrage_erstellt"));
    ASSERT_EQ(answer->actions.size(), 3);
    EXPECT_EQ(answer->actions.first()._type, QStringLiteral("email_vorlage"));
    EXPECT_EQ(answer->actions.first().additionalProperties.value(QStringLiteral("templateKey")),
              jsonText("anfrage_antwort"));
    EXPECT_EQ(page.templateOptions.size(), 8);
    EXPECT_EQ(page.stageOptions.size(), 6);
    EXPECT_FALSE(page.stageOptions.first().color.isEmpty());
    ASSERT_EQ(page.fieldOptions.size(), 1);
    EXPECT_EQ(page.fieldOptions.first().key, QStringLiteral("location_notiz"));
    EXPECT_FALSE(page.bookingTypeOptions.isEmpty());
}

TEST_F(WorkflowsContract, OnlyOwnersAndAdminsChangeAutomations)
{
    Client member = clientFor(studioMember);
    Client admin = clientFor(studioAdmin);
    Client stranger = clientFor(weddingsOwner);
    const qint64 reminder = workflowNamed(admin, QStringLiteral("Erinnerung vor dem Termin"));
    const WorkflowsSave::Input::Body::JsonPayload probe{
        .name = QStringLiteral("Zugriffsprobe"), .trigger = QStringLiteral("projekt_erstellt"), .actions = {}};

    EXPECT_EQ(refusedUnchanged([&] { return run(member.workflowsSave(WorkflowsSave::Input::Body{probe})); }),
              QStringLiteral("forbidden"));
    EXPECT_EQ(
        refusedUnchanged([&] { return run(member.workflowsToggle(WorkflowsToggle::Input::Body{{.id = reminder}})); }),
        QStringLiteral("forbidden"));
    EXPECT_EQ(
        refusedUnchanged([&] { return run(member.workflowsDelete(WorkflowsDelete::Input::Body{{.id = reminder}})); }),
        QStringLiteral("forbidden"));
    EXPECT_EQ(
        refusedUnchanged([&] { return run(stranger.workflowsToggle(WorkflowsToggle::Input::Body{{.id = reminder}})); }),
        QStringLiteral("not_found"));
    EXPECT_EQ(
        refusedUnchanged([&] { return run(stranger.workflowsDelete(WorkflowsDelete::Input::Body{{.id = reminder}})); }),
        QStringLiteral("not_found"));

    auto unknownTrigger = probe;
    unknownTrigger.trigger = QStringLiteral("vollmond");
    EXPECT_EQ(refusal(run(admin.workflowsSave(WorkflowsSave::Input::Body{unknownTrigger}))),
              QStringLiteral("validation"));

    // A toggle switches between on and off; an automation without steps is not switched on.
    const auto toggled =
        run(admin.workflowsToggle(WorkflowsToggle::Input::Body{{.id = reminder}})).ok().body.json().result;
    EXPECT_TRUE(toggled.ok);
    EXPECT_EQ(automations(admin).activeCount, 5);
    EXPECT_TRUE(run(admin.workflowsToggle(WorkflowsToggle::Input::Body{{.id = reminder}})).ok().body.json().result.ok);
    run(admin.workflowsSave(WorkflowsSave::Input::Body{probe})).ok();
    const qint64 empty = workflowNamed(admin, QStringLiteral("Zugriffsprobe"));
    const auto refused =
        run(admin.workflowsToggle(WorkflowsToggle::Input::Body{{.id = empty}})).ok().body.json().result;
    EXPECT_FALSE(refused.ok);
    EXPECT_EQ(refused.error, QStringLiteral("Die Automatisierung hat noch keine Schritte."));

    run(admin.workflowsDelete(WorkflowsDelete::Input::Body{{.id = empty}})).ok();
    EXPECT_EQ(automations(admin).workflows.size(), 6);
}

TEST_F(WorkflowsContract, AWaitStepGoesOnWhenItsTimeComesOrWhenTheUserResumesIt)
{
    Client admin = clientFor(studioAdmin);
    Client member = clientFor(studioMember);
    const QString name = QStringLiteral("Warteprobe");
    saveOnEnteringStage(
        admin, name, "kontaktiert",
        {step("notiz", {{QStringLiteral("text"), jsonText("Vor dem Warten")}}),
         step("warten",
              {{QStringLiteral("delayValue"), JSONValue::number(1)}, {QStringLiteral("delayUnit"), jsonText("tage")}}),
         step("notiz", {{QStringLiteral("text"), jsonText("Nach dem Warten bei {{kunde.name}}")}})});

    // Entering another stage starts nothing; entering the named one starts a run that waits a day.
    run(member.projectsSetStatus(
            ProjectsSetStatus::Input::Body{{.id = familyProject, .status = QStringLiteral("angebot")}}))
        .ok();
    EXPECT_FALSE(runOf(member, familyProject, name));
    run(member.projectsSetStatus(
            ProjectsSetStatus::Input::Body{{.id = familyProject, .status = QStringLiteral("kontaktiert")}}))
        .ok();
    auto waiting = runOf(member, familyProject, name);
    ASSERT_TRUE(waiting);
    EXPECT_EQ(waiting->status, QStringLiteral("wartend"));
    EXPECT_EQ(waiting->stepLabel, QStringLiteral("Warten (Verzögerung)"));
    ASSERT_TRUE(waiting->waitingUntil);
    EXPECT_GT(*waiting->waitingUntil, QDateTime::currentDateTimeUtc().addSecs(23 * 3600));
    EXPECT_TRUE(hasNote(member, familyProject, QStringLiteral("Vor dem Warten")));
    EXPECT_FALSE(hasNote(member, familyProject, QStringLiteral("Nach dem Warten bei Familie Braun")));

    // Another workspace cannot resume it; a member of the studio can.
    Client stranger = clientFor(weddingsOwner);
    EXPECT_EQ(refusedUnchanged([&] {
                  return run(stranger.workflowsResumeRun(WorkflowsResumeRun::Input::Body{{.runId = waiting->id}}));
              }),
              QStringLiteral("not_found"));
    const auto resumed =
        run(member.workflowsResumeRun(WorkflowsResumeRun::Input::Body{{.runId = waiting->id}})).ok().body.json().result;
    EXPECT_TRUE(resumed.ok);
    EXPECT_EQ(runOf(member, familyProject, name)->status, QStringLiteral("abgeschlossen"));
    EXPECT_TRUE(hasNote(member, familyProject, QStringLiteral("Nach dem Warten bei Familie Braun")));
    const auto again =
        run(member.workflowsResumeRun(WorkflowsResumeRun::Input::Body{{.runId = waiting->id}})).ok().body.json().result;
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.error, QStringLiteral("Diese Automatisierung wartet nicht."));

    // When its time has come, the server carries the run on by its own clock (as it starts here), not a read.
    run(member.projectsSetStatus(
            ProjectsSetStatus::Input::Body{{.id = lukasProject, .status = QStringLiteral("kontaktiert")}}))
        .ok();
    ASSERT_EQ(runOf(member, lukasProject, name)->status, QStringLiteral("wartend"));
    changeDatabase(
        "UPDATE workflow_runs SET waiting_until = '2000-01-01T00:00:00.000Z' WHERE workflow_name = 'Warteprobe' "
        "AND status = 'wartend'");
    EXPECT_EQ(runOf(member, lukasProject, name)->status, QStringLiteral("wartend"));
    s_server->restart();
    EXPECT_EQ(runOf(member, lukasProject, name)->status, QStringLiteral("abgeschlossen"));
    EXPECT_TRUE(hasNote(member, lukasProject, QStringLiteral("Nach dem Warten bei Lukas Richter")));
}

// A switched-off automation's waiting run waits on past its time, and goes on by the server's clock once
// the automation is switched on again.
TEST_F(WorkflowsContract, AWaitingRunOfASwitchedOffAutomationWaits)
{
    Client admin = clientFor(studioAdmin);
    const QString name = QStringLiteral("Warteprobe");
    saveOnEnteringStage(
        admin, name, "kontaktiert",
        {step("warten",
              {{QStringLiteral("delayValue"), JSONValue::number(1)}, {QStringLiteral("delayUnit"), jsonText("tage")}}),
         step("notiz", {{QStringLiteral("text"), jsonText("Nach dem Warten")}})});
    run(admin.projectsSetStatus(
            ProjectsSetStatus::Input::Body{{.id = lukasProject, .status = QStringLiteral("kontaktiert")}}))
        .ok();
    ASSERT_EQ(runOf(admin, lukasProject, name)->status, QStringLiteral("wartend"));
    const qint64 automation = workflowNamed(admin, name);
    ASSERT_TRUE(run(admin.workflowsToggle(WorkflowsToggle::Input::Body{{.id = automation}})).ok().body.json().result.ok)
        << "switching off";
    changeDatabase("UPDATE workflow_runs SET waiting_until = '2000-01-01T00:00:00.000Z' WHERE workflow_name = "
                   "'Warteprobe' AND status = 'wartend'");

    s_server->restart();
    EXPECT_EQ(runOf(admin, lukasProject, name)->status, QStringLiteral("wartend")) << "switched off";
    EXPECT_FALSE(hasNote(admin, lukasProject, QStringLiteral("Nach dem Warten")));

    ASSERT_TRUE(run(admin.workflowsToggle(WorkflowsToggle::Input::Body{{.id = automation}})).ok().body.json().result.ok)
        << "switching on";
    s_server->restart();
    EXPECT_EQ(runOf(admin, lukasProject, name)->status, QStringLiteral("abgeschlossen")) << "switched on again";
    EXPECT_TRUE(hasNote(admin, lukasProject, QStringLiteral("Nach dem Warten")));
}

// A mail step fills the project's title into its subject: a title that would break the subject's line
// (and so add a header of its own) fails the step, and the stage change that started it still stands.
TEST_F(WorkflowsContract, AMailStepSendsOnlyASubjectOfOneLine)
{
    Client admin = clientFor(studioAdmin);
    const QString name = QStringLiteral("Angebot per Mail");
    saveOnEnteringStage(admin, name, "angebot",
                        {step("email_vorlage", {{QStringLiteral("templateKey"), jsonText("angebot_senden")}})});
    changeDatabase(
        "UPDATE projects SET title = 'Familie Braun' || char(13, 10) || 'Bcc: fremd@example.org' WHERE id = 3;"
        "UPDATE projects SET title = 'Hochzeit Lukas' WHERE id = 7");
    const auto subjectsSentFor = [](qint64 project) {
        KeldoraServer::Database database(s_server->databasePath());
        auto rows = database.prepare(
            "SELECT subject FROM messages WHERE project_id = ? AND direction = 'ausgehend' ORDER BY id");
        rows.bind(1, project);
        QStringList subjects;
        while (rows.step())
            subjects.append(rows.text(0));
        return subjects;
    };
    const QStringList familyBefore = subjectsSentFor(familyProject);
    const QStringList lukasBefore = subjectsSentFor(lukasProject);

    const struct {
        qint64 project;
        const char *runStatus;
        QStringList newSubjects;
        QStringList before;
    } cases[] = {
        {lukasProject, "abgeschlossen", {QStringLiteral("Dein Angebot für Hochzeit Lukas")}, lukasBefore},
        {familyProject, "fehlgeschlagen", {}, familyBefore},
    };
    for (const auto &[project, runStatus, newSubjects, before] : cases) {
        EXPECT_EQ(run(admin.projectsSetStatus(
                          ProjectsSetStatus::Input::Body{{.id = project, .status = QStringLiteral("angebot")}}))
                      .currentCase(),
                  ProjectsSetStatus::Output::Case::ok)
            << project;
        EXPECT_EQ(page(admin, project).project.status, u"angebot") << project;
        const auto started = runOf(admin, project, name);
        ASSERT_TRUE(started) << project;
        EXPECT_EQ(started->status, QString::fromLatin1(runStatus)) << project;
        EXPECT_EQ(subjectsSentFor(project), before + newSubjects) << project;
    }
    EXPECT_EQ(runOf(admin, familyProject, name)->stepLabel,
              QStringLiteral("E-Mail aus Vorlage senden: Der Betreff darf keinen Zeilenumbruch enthalten."));
}

// A set-field step, the text it fills in, and what the field holds after the run: the text in the
// field's type (nothing for a blank one, but in a text field), or, where the text does not fit, the
// value from before and a failed run.
struct SetFieldCase {
    const char *name;
    const char *fieldKey;
    const char *value;
    const char *runStatus;
    const char *stepLabel;
    const char *storedJson;
};

void PrintTo(const SetFieldCase &row, std::ostream *out)
{
    printFields(out, {"name", "fieldKey", "value", "runStatus", "stepLabel", "storedJson"}, row.name, row.fieldKey,
                row.value, row.runStatus, row.stepLabel, row.storedJson);
}

class SetFieldSteps : public WorkflowsContract, public testing::WithParamInterface<SetFieldCase> {};

TEST_P(SetFieldSteps, StoreTheTextInTheFieldsTypeOrFail)
{
    const SetFieldCase &row = GetParam();
    giveTypedFields(R"({"budget":900,"paket":"Klein","galerie":false,"shooting":"2026-06-01","location_notiz":"Alt"})");
    Client admin = clientFor(studioAdmin);
    const QString name = QStringLiteral("Feld setzen");
    saveOnEnteringStage(
        admin, name, "kontaktiert",
        {step("custom_feld_setzen",
              {{QStringLiteral("fieldKey"), jsonText(row.fieldKey)}, {QStringLiteral("value"), jsonText(row.value)}})});

    run(admin.projectsSetStatus(
            ProjectsSetStatus::Input::Body{{.id = familyProject, .status = QStringLiteral("kontaktiert")}}))
        .ok();
    const auto finished = runOf(admin, familyProject, name);
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->status, QString::fromLatin1(row.runStatus));
    EXPECT_EQ(finished->stepLabel, QString::fromUtf8(row.stepLabel));
    const auto fields = page(admin, familyProject).project.customFields;
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->additionalProperties.value(QString::fromLatin1(row.fieldKey)),
              JSONValue::fromJson(row.storedJson));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SetFieldSteps,
    testing::Values(
        SetFieldCase{"numberWithComma", "budget", "1234,5", "abgeschlossen", "Alle Schritte erledigt", "1234.5"},
        // A blank text leaves a field of another type than text empty, never 0, no or a day.
        SetFieldCase{"blankNumber", "budget", "", "abgeschlossen", "Alle Schritte erledigt", "null"},
        SetFieldCase{"blanksForANumber", "budget", "  ", "abgeschlossen", "Alle Schritte erledigt", "null"},
        SetFieldCase{"blankCheckbox", "galerie", "", "abgeschlossen", "Alle Schritte erledigt", "null"},
        SetFieldCase{"blankText", "location_notiz", "", "abgeschlossen", "Alle Schritte erledigt", "\"\""},
        SetFieldCase{"noNumber", "budget", "etwa 1000", "fehlgeschlagen",
                     "Eigenes Feld setzen: „Budget“: Bitte eine Zahl angeben.", "900"},
        SetFieldCase{"offeredChoice", "paket", "Groß", "abgeschlossen", "Alle Schritte erledigt", "\"Groß\""},
        SetFieldCase{"choiceNotOffered", "paket", "Mittel", "fehlgeschlagen",
                     "Eigenes Feld setzen: „Paket“: Bitte eine der angebotenen Antworten wählen.", "\"Klein\""},
        SetFieldCase{"checkboxYes", "galerie", "ja", "abgeschlossen", "Alle Schritte erledigt", "true"},
        SetFieldCase{"germanDate", "shooting", "24.12.2026", "abgeschlossen", "Alle Schritte erledigt",
                     "\"2026-12-24\""},
        SetFieldCase{"text", "location_notiz", "Am See bei {{kunde.name}}", "abgeschlossen", "Alle Schritte erledigt",
                     "\"Am See bei Familie Braun\""}),
    [](const testing::TestParamInfo<SetFieldCase> &info) { return std::string(info.param.name); });

// A condition on a custom field, the text it expects, and whether the run goes on past it. The text is
// read in the field's type; where it is none of that type, or the field is gone, it is compared as text.
struct ConditionCase {
    const char *name;
    const char *fieldKey;
    const char *expected;
    bool holds;
};

void PrintTo(const ConditionCase &row, std::ostream *out)
{
    printFields(out, {"name", "fieldKey", "expected", "holds"}, row.name, row.fieldKey, row.expected, row.holds);
}

class ConditionSteps : public WorkflowsContract, public testing::WithParamInterface<ConditionCase> {};

TEST_P(ConditionSteps, CompareTheExpectedTextInTheFieldsType)
{
    const ConditionCase &row = GetParam();
    giveTypedFields(R"({"budget":1234.5,"paket":"Groß","galerie":true,"shooting":"2026-12-24","frueher":"Alt"})");
    Client admin = clientFor(studioAdmin);
    const QString name = QStringLiteral("Nur wenn");
    saveOnEnteringStage(admin, name, "kontaktiert",
                        {step("bedingung",
                              {{QStringLiteral("feld"), jsonText("custom")},
                               {QStringLiteral("fieldKey"), jsonText(row.fieldKey)},
                               {QStringLiteral("value"), jsonText(row.expected)}}),
                         step("notiz", {{QStringLiteral("text"), jsonText("Bedingung erfüllt")}})});

    run(admin.projectsSetStatus(
            ProjectsSetStatus::Input::Body{{.id = familyProject, .status = QStringLiteral("kontaktiert")}}))
        .ok();
    const auto finished = runOf(admin, familyProject, name);
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->status, row.holds ? QStringLiteral("abgeschlossen") : QStringLiteral("abgebrochen"));
    EXPECT_EQ(hasNote(admin, familyProject, QStringLiteral("Bedingung erfüllt")), row.holds);
}

INSTANTIATE_TEST_SUITE_P(Fields, ConditionSteps,
                         testing::Values(ConditionCase{"checkboxYes", "galerie", "ja", true},
                                         ConditionCase{"checkboxNo", "galerie", "nein", false},
                                         ConditionCase{"numberWithComma", "budget", "1234,5", true},
                                         ConditionCase{"otherNumber", "budget", "900", false},
                                         ConditionCase{"germanDate", "shooting", "24.12.2026", true},
                                         ConditionCase{"offeredChoice", "paket", "Groß", true},
                                         ConditionCase{"groupedWithEuroSign", "budget", "1.234,5 €", true},
                                         ConditionCase{"noNumber", "budget", "etwa 1234,5", false},
                                         ConditionCase{"fieldGone", "frueher", "Alt", true}),
                         [](const testing::TestParamInfo<ConditionCase> &info) {
                             return std::string(info.param.name);
                         });

// What happens in a trigger's test: each is the occasion of one trigger, brought about through the
// stand-in's own requests.
enum class Occasion {
    projectCreated, // a project made by hand for the family's contact
    taskFinished, // an open task of the family's project marked done
    invoicePaid, // a sent invoice of a project marked paid
    appointmentCalledOff, // a coming appointment of a project deleted
    pastAppointmentGone, // a past appointment of a project deleted
    tagAdded, // "VIP" added to the family's contact, which has "Familie" already
    budgetChanged, // the family's number field "budget" changed from 900 to 1234.5, "paket" kept
    contractSigned, // a sent contract signed by the client on its public page
    slotBooked, // a slot of the type "kennenlernen" booked on the public booking page
};

// An automation of `trigger` with the setting `config`, the occasion, and how many runs it starts.
struct TriggerCase {
    const char *name;
    const char *trigger;
    const char *config;
    Occasion occasion;
    int runs;
};

void PrintTo(const TriggerCase &row, std::ostream *out)
{
    printFields(out, {"name", "trigger", "config", "occasion", "runs"}, row.name, row.trigger, row.config,
                int(row.occasion), row.runs);
}

class Occasions : public WorkflowsContract {
protected:
    // What an occasion acts on, read from the demo data: an id or a token, and its project.
    struct Target {
        QString key;
        qint64 project = 0;
    };
    static Target target(const char *sql)
    {
        KeldoraServer::Database database(s_server->databasePath());
        auto row = database.prepare(sql);
        EXPECT_TRUE(row.step()) << sql;
        return {row.text(0), row.integer(1)};
    }

    static QList<qint64> projectsOfRuns(const QString &workflow)
    {
        KeldoraServer::Database database(s_server->databasePath());
        auto rows = database.prepare("SELECT project_id FROM workflow_runs WHERE workflow_name = ? ORDER BY id");
        rows.bind(1, workflow);
        QList<qint64> projects;
        while (rows.step())
            projects.append(rows.integer(0));
        return projects;
    }

    // Brings the occasion about and returns the project it concerns.
    qint64 bring(Occasion occasion, Client &client)
    {
        switch (occasion) {
        case Occasion::projectCreated:
            return run(client.projectsCreate(ProjectsCreate::Input::Body{
                           {.contactId = familyContact, .title = QStringLiteral("Weihnachtsfotos")}}))
                .ok()
                .body.json()
                .result.id;
        case Occasion::taskFinished: {
            const Target task =
                target("SELECT id, project_id FROM tasks WHERE project_id = 3 AND status = 'offen' ORDER BY id");
            run(client.tasksSetStatus(TasksSetStatus::Input::Body{
                    {.id = task.key.toLongLong(),
                     .status = TasksSetStatus::Input::Body::JsonPayload::StatusPayload::erledigt}}))
                .ok();
            return task.project;
        }
        case Occasion::invoicePaid: {
            const Target invoice =
                target("SELECT id, project_id FROM invoices WHERE type = 'rechnung' AND kind = 'standard' "
                       "AND status = 'gesendet' AND project_id IS NOT NULL ORDER BY id");
            run(client.invoicesMarkPaid(InvoicesMarkPaid::Input::Body{{.id = invoice.key.toLongLong()}})).ok();
            return invoice.project;
        }
        case Occasion::appointmentCalledOff:
        case Occasion::pastAppointmentGone: {
            const Target appointment =
                target(occasion == Occasion::appointmentCalledOff
                           ? "SELECT id, project_id FROM appointments WHERE source = 'crm' AND project_id IS NOT NULL "
                             "AND starts_at > strftime('%Y-%m-%dT%H:%M:%fZ', 'now') ORDER BY starts_at"
                           : "SELECT id, project_id FROM appointments WHERE source = 'crm' AND project_id IS NOT NULL "
                             "AND ends_at < strftime('%Y-%m-%dT%H:%M:%fZ', 'now') ORDER BY starts_at DESC");
            run(client.appointmentsDelete(AppointmentsDelete::Input::Body{{.id = appointment.key.toLongLong()}})).ok();
            return appointment.project;
        }
        case Occasion::tagAdded:
            run(client.contactsUpdate(
                    ContactsUpdate::Input::Body{{.name = QStringLiteral("Familie Braun"),
                                                 .email = QStringLiteral("braun@example.org"),
                                                 .tags = QList{QStringLiteral("Familie"), QStringLiteral("VIP")},
                                                 .id = familyContact}}))
                .ok();
            return familyProject;
        case Occasion::budgetChanged:
            giveTypedFields(R"({"budget":900,"paket":"Klein"})");
            run(client.projectsSaveCustomFields(ProjectsSaveCustomFields::Input::Body{
                    {.id = familyProject,
                     .values = {.additionalProperties = {{QStringLiteral("budget"), JSONValue::number(1234.5)},
                                                         {QStringLiteral("paket"), jsonText("Klein")}}}}}))
                .ok();
            return familyProject;
        case Occasion::contractSigned: {
            const Target contract =
                target("SELECT token, project_id FROM documents WHERE type = 'vertrag' AND status = 'gesendet' "
                       "AND valid_until > strftime('%Y-%m-%dT%H:%M:%fZ', 'now') ORDER BY id");
            RawClient browser(*s_server);
            EXPECT_EQ(
                browser
                    .postForm("/sign/" + contract.key.toStdString(), "aktion=unterschreiben&name=Ludwig&zustimmung=ja")
                    ->status,
                303);
            return contract.project;
        }
        case Occasion::slotBooked: {
            const QString workspace =
                run(client.settingsGet(SettingsGet::Input::Body{})).ok().body.json().result.workspace.bookingUrl;
            const std::string page = QUrl(workspace).path().toStdString() + "/kennenlernen";
            RawClient browser(*s_server);
            const auto slot = QRegularExpression(QStringLiteral("name=\"start\" value=\"([^\"]+)\""))
                                  .match(QString::fromStdString(browser.get(page)->body));
            EXPECT_TRUE(slot.hasMatch());
            EXPECT_EQ(browser
                          .postForm(page,
                                    "start=" + QUrl::toPercentEncoding(slot.captured(1)).toStdString()
                                        + "&name=Greta%20Sommer&email=greta.buchung%40example.net")
                          ->status,
                      200);
            return target("SELECT id, id FROM projects ORDER BY id DESC").project;
        }
        }
        return 0;
    }

    void saveAutomation(Client &client, const QString &name, const char *trigger, const char *config,
                        QList<Step> actions)
    {
        const JSONValue setting = JSONValue::fromJson(config);
        ASSERT_TRUE(setting.asObject()) << config;
        run(client.workflowsSave(
                WorkflowsSave::Input::Body{{.name = name,
                                            .trigger = QString::fromLatin1(trigger),
                                            .triggerConfig =
                                                WorkflowsSave::Input::Body::JsonPayload::TriggerConfigPayload{
                                                    .additionalProperties = *setting.asObject()},
                                            .actions = std::move(actions)}}))
            .ok();
    }
};

class TriggerOccasions : public Occasions, public testing::WithParamInterface<TriggerCase> {};

TEST_P(TriggerOccasions, StartARunOfTheAutomationWhoseSettingTheyMeet)
{
    const TriggerCase &row = GetParam();
    Client admin = clientFor(studioAdmin);
    const QString name = QStringLiteral("Auslöserprobe");
    saveAutomation(admin, name, row.trigger, row.config,
                   {step("notiz", {{QStringLiteral("text"), jsonText("Ausgelöst")}})});

    const qint64 project = bring(row.occasion, admin);
    EXPECT_EQ(projectsOfRuns(name), row.runs == 1 ? QList{project} : QList<qint64>());
}

INSTANTIATE_TEST_SUITE_P(
    Triggers, TriggerOccasions,
    testing::Values(
        TriggerCase{"projectCreated", "projekt_erstellt", "{}", Occasion::projectCreated, 1},
        TriggerCase{"taskFinished", "aufgabe_erledigt", "{}", Occasion::taskFinished, 1},
        TriggerCase{"invoicePaid", "rechnung_bezahlt", "{}", Occasion::invoicePaid, 1},
        TriggerCase{"appointmentCalledOff", "termin_abgesagt", "{}", Occasion::appointmentCalledOff, 1},
        TriggerCase{"pastAppointmentDeleted", "termin_abgesagt", "{}", Occasion::pastAppointmentGone, 0},
        TriggerCase{"anyNewTag", "tag_hinzugefuegt", "{}", Occasion::tagAdded, 1},
        TriggerCase{"namedNewTag", "tag_hinzugefuegt", R"({"tagName":"VIP"})", Occasion::tagAdded, 1},
        TriggerCase{"tagHeldBefore", "tag_hinzugefuegt", R"({"tagName":"Familie"})", Occasion::tagAdded, 0},
        TriggerCase{"anyField", "custom_feld_geaendert", "{}", Occasion::budgetChanged, 1},
        TriggerCase{"fieldValueInItsType", "custom_feld_geaendert", R"({"fieldKey":"budget","fieldValue":"1234,5"})",
                    Occasion::budgetChanged, 1},
        TriggerCase{"otherFieldValue", "custom_feld_geaendert", R"({"fieldKey":"budget","fieldValue":"900"})",
                    Occasion::budgetChanged, 0},
        TriggerCase{"fieldNotChanged", "custom_feld_geaendert", R"({"fieldKey":"paket"})", Occasion::budgetChanged, 0},
        TriggerCase{"contractSigned", "dokument_signiert", R"({"docType":"vertrag"})", Occasion::contractSigned, 1},
        TriggerCase{"offerAwaited", "dokument_signiert", R"({"docType":"angebot"})", Occasion::contractSigned, 0},
        TriggerCase{"typeBooked", "buchung_erstellt", R"({"bookingTypeSlug":"kennenlernen"})", Occasion::slotBooked, 1},
        TriggerCase{"otherTypeAwaited", "buchung_erstellt", R"({"bookingTypeSlug":"familien-shooting"})",
                    Occasion::slotBooked, 0}),
    [](const testing::TestParamInfo<TriggerCase> &info) { return std::string(info.param.name); });

// An automation for the days before an appointment starts a run, by the server's clock as it starts, for
// a project's appointment that begins no more days ahead than its setting says (a week where it says
// none), to the millisecond, not for one a little further, nor for one that has begun. The server starts
// on a standing clock, so that the limit is one instant.
TEST_F(Occasions, AnAppointmentSoManyDaysAheadStartsARunByTheServersClock)
{
    using namespace std::chrono_literals;
    constexpr std::chrono::hours day = 24h;
    const struct {
        const char *name;
        const char *config;
        std::chrono::milliseconds ahead; // of the appointment's start, from the server's start
        bool runs;
    } rows[] = {{"Drei Tage, knapp darunter", R"({"tage":3})", 3 * day - 1h, true},
                {"Drei Tage, eine Millisekunde darunter", R"({"tage":3})", 3 * day - 1ms, true},
                {"Genau drei Tage", R"({"tage":3})", 3 * day, true},
                {"Drei Tage, eine Millisekunde darüber", R"({"tage":3})", 3 * day + 1ms, false},
                {"Drei Tage, knapp darüber", R"({"tage":3})", 3 * day + 1h, false},
                {"Ohne Angabe, knapp unter einer Woche", "{}", 7 * day - 1h, true},
                {"Ohne Angabe, genau eine Woche", "{}", 7 * day, true},
                {"Ohne Angabe, eine Millisekunde über einer Woche", "{}", 7 * day + 1ms, false},
                {"Ohne Angabe, knapp über einer Woche", "{}", 7 * day + 1h, false},
                {"Beginnt eben jetzt", R"({"tage":3})", 0ms, false},
                {"Schon begonnen", R"({"tage":3})", -1h, false}};
    const QDateTime serverStart = QDateTime::currentDateTimeUtc();
    Client admin = clientFor(studioAdmin);
    QList<qint64> appointments;
    for (const auto &row : rows) {
        saveAutomation(admin, QString::fromUtf8(row.name), "tage_vor_termin", row.config,
                       {step("notiz", {{QStringLiteral("text"), jsonText("Bald ist der Termin")}})});
        const QDateTime start = serverStart.addMSecs(row.ahead.count());
        KeldoraServer::Database database(s_server->databasePath());
        database
            .prepare("INSERT INTO appointments (tenant_id, project_id, title, starts_at, ends_at, all_day, created_at, "
                     "updated_at) VALUES (1, ?, ?, ?, ?, 0, ?, ?)")
            .bind(1, familyProject)
            .bind(2, QString::fromUtf8(row.name))
            .bind(3, KeldoraServer::storedInstant(start))
            .bind(4, KeldoraServer::storedInstant(start.addSecs(2 * 3600)))
            .bind(5, KeldoraServer::storedNow())
            .bind(6, KeldoraServer::storedNow())
            .run();
        appointments.append(database.lastInsertId());
    }
    {
        const FixedClock standing(serverStart, FixedClock::Hands::standStill);
        s_server->restart();
    }
    KeldoraServer::Database database(s_server->databasePath());
    for (qsizetype i = 0; i < appointments.size(); ++i) {
        SCOPED_TRACE(rows[i].name);
        auto started = database.prepare("SELECT count(*) FROM workflow_runs WHERE workflow_name = ? AND origin = ?");
        started.bind(1, QString::fromUtf8(rows[i].name)).bind(2, QStringLiteral("termin:%1").arg(appointments[i]));
        ASSERT_TRUE(started.step());
        EXPECT_EQ(started.integer(0), rows[i].runs ? 1 : 0);
    }
}

// The steps of a run start no automation: one that sets a field when a field changes runs once.
TEST_F(Occasions, AStepOfARunStartsNoAutomation)
{
    Client admin = clientFor(studioAdmin);
    const QString name = QStringLiteral("Feld folgt Feld");
    saveAutomation(
        admin, name, "custom_feld_geaendert", "{}",
        {step("custom_feld_setzen",
              {{QStringLiteral("fieldKey"), jsonText("paket")}, {QStringLiteral("value"), jsonText("Groß")}})});

    bring(Occasion::budgetChanged, admin);
    EXPECT_EQ(projectsOfRuns(name), QList{familyProject});
    const auto fields = page(admin, familyProject).project.customFields;
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->additionalProperties.value(QStringLiteral("paket")), jsonText("Groß"));
}

TEST_F(WorkflowsContract, TheDemoShowsRunsInEveryState)
{
    Client client = clientFor(studioMember);
    QSet<QString> states;
    for (qint64 project = 1; project <= 7; ++project) {
        for (const WorkflowRun &entry : page(client, project).workflowRuns)
            states.insert(entry.status);
    }
    for (const char *state : {"wartend", "abgeschlossen", "abgebrochen", "fehlgeschlagen"})
        EXPECT_TRUE(states.contains(QString::fromLatin1(state))) << state;
}

// A project's stage and price are its own: the road of its offer, from sending it to the last payment,
// leaves both as they were, and the stage moves where the studio's automation says, here to
// "gebucht" once an invoice of the project is paid in full.
TEST_F(WorkflowsContract, AnOffersRoadMovesItsProjectOnlyByTheStudiosAutomation)
{
    Client client = clientFor(studioAdmin);
    run(client.workflowsSave(WorkflowsSave::Input::Body{
            {.name = QStringLiteral("Bezahlt heißt gebucht"),
             .trigger = QStringLiteral("rechnung_bezahlt"),
             .triggerConfig = WorkflowsSave::Input::Body::JsonPayload::TriggerConfigPayload{},
             .actions = {step("status_setzen", {{QStringLiteral("status"), jsonText("gebucht")}})}}}))
        .ok();
    const qint64 project = run(client.projectsCreate(ProjectsCreate::Input::Body{
                                   {.contactId = familyContact, .title = QStringLiteral("Familienfotos im Park")}}))
                               .ok()
                               .body.json()
                               .result.id;
    const QString inquiry = page(client, project).project.status;
    using Save = InvoicesSave::Input::Body::JsonPayload;
    const qint64 offer = run(client.invoicesSave(InvoicesSave::Input::Body{
                                 {.projectId = project,
                                  .contactId = familyContact,
                                  ._type = Save::_TypePayload::angebot,
                                  .taxRate = 19,
                                  .pricingMode = Save::PricingModePayload::brutto,
                                  .serviceDate = QStringLiteral("2026-06-13"),
                                  .items = {{QStringLiteral("Familienshooting"), std::nullopt, 1000, 59500}}}}))
                             .ok()
                             .body.json()
                             .result.id;
    qint64 invoice = 0;
    const struct {
        const char *step;
        std::function<void()> take;
        QString stage;
    } road[] = {
        {"the offer sent", [&] { run(client.invoicesSend(InvoicesSend::Input::Body{{.id = offer}})).ok(); }, inquiry},
        {"the offer accepted",
         [&] { run(client.invoicesAcceptManually(InvoicesAcceptManually::Input::Body{{.offerId = offer}})).ok(); },
         inquiry},
        {"the offer converted",
         [&] {
             invoice = run(client.invoicesConvertToInvoice(InvoicesConvertToInvoice::Input::Body{{.offerId = offer}}))
                           .ok()
                           .body.json()
                           .result.id;
         },
         inquiry},
        {"the invoice sent", [&] { run(client.invoicesSend(InvoicesSend::Input::Body{{.id = invoice}})).ok(); },
         inquiry},
        {"half of it paid",
         [&] {
             run(client.invoicesRecordPayment(
                     InvoicesRecordPayment::Input::Body{{.id = invoice, .amountCents = 29750}}))
                 .ok();
         },
         inquiry},
        {"the rest paid",
         [&] {
             run(client.invoicesRecordPayment(
                     InvoicesRecordPayment::Input::Body{{.id = invoice, .amountCents = 29750}}))
                 .ok();
         },
         QStringLiteral("gebucht")},
    };
    for (const auto &step : road) {
        SCOPED_TRACE(step.step);
        step.take();
        const auto shown = page(client, project).project;
        EXPECT_EQ(shown.status, step.stage);
        EXPECT_FALSE(shown.priceCents) << "priced at " << *shown.priceCents;
    }
}

} // namespace
