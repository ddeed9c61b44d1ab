// The workflows handlers of the stand-in through the client's generated types, and the runs they
// start: a stage entered starts a run, a wait step goes on when its time comes or when resumed, a
// set-field step stores a value of its field's type and a condition compares one in it.
#include "ContractFixture.h"

#include "Database.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraAPI/Operations/Workflows.h"

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

// Demo projects in seeding order: the family in the park (stage "anfrage", a contact without a phone)
// and Lukas & Hannah's wedding inquiry.
constexpr qint64 familyProject = 3;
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
                 .triggerConfig = WorkflowsSave::Input::Body::JsonPayload::TriggerConfigPayload{.additionalProperties = {{QStringLiteral("status"), jsonText(stage)}}},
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
        changeDatabase(("INSERT INTO field_definitions (tenant_id, entity, key, label, type, options) "
                        "SELECT tenant_id, 'project', column1, column2, column3, column4 FROM projects, (VALUES "
                        "('budget', 'Budget', 'number', NULL), ('paket', 'Paket', 'select', '[\"Klein\",\"Groß\"]'), "
                        "('galerie', 'Online-Galerie', 'checkbox', NULL), ('shooting', 'Shooting', 'date', NULL)) WHERE id = 3;"
                        "UPDATE projects SET custom_fields = '" + values + "' WHERE id = 3")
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
    EXPECT_EQ(answer->actions.first().additionalProperties.value(QStringLiteral("templateKey")), jsonText("anfrage_antwort"));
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
    EXPECT_EQ(refusedUnchanged([&] { return run(member.workflowsToggle(WorkflowsToggle::Input::Body{{.id = reminder}})); }),
              QStringLiteral("forbidden"));
    EXPECT_EQ(refusedUnchanged([&] { return run(member.workflowsDelete(WorkflowsDelete::Input::Body{{.id = reminder}})); }),
              QStringLiteral("forbidden"));
    EXPECT_EQ(refusedUnchanged([&] { return run(stranger.workflowsToggle(WorkflowsToggle::Input::Body{{.id = reminder}})); }),
              QStringLiteral("not_found"));
    EXPECT_EQ(refusedUnchanged([&] { return run(stranger.workflowsDelete(WorkflowsDelete::Input::Body{{.id = reminder}})); }),
              QStringLiteral("not_found"));

    auto unknownTrigger = probe;
    unknownTrigger.trigger = QStringLiteral("vollmond");
    EXPECT_EQ(refusal(run(admin.workflowsSave(WorkflowsSave::Input::Body{unknownTrigger}))), QStringLiteral("validation"));

    // A toggle switches between on and off; an automation without steps is not switched on.
    const auto toggled = run(admin.workflowsToggle(WorkflowsToggle::Input::Body{{.id = reminder}})).ok().body.json().result;
    EXPECT_TRUE(toggled.ok);
    EXPECT_EQ(automations(admin).activeCount, 5);
    EXPECT_TRUE(run(admin.workflowsToggle(WorkflowsToggle::Input::Body{{.id = reminder}})).ok().body.json().result.ok);
    run(admin.workflowsSave(WorkflowsSave::Input::Body{probe})).ok();
    const qint64 empty = workflowNamed(admin, QStringLiteral("Zugriffsprobe"));
    const auto refused = run(admin.workflowsToggle(WorkflowsToggle::Input::Body{{.id = empty}})).ok().body.json().result;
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
    saveOnEnteringStage(admin, name, "kontaktiert",
                        {step("notiz", {{QStringLiteral("text"), jsonText("Vor dem Warten")}}),
                         step("warten", {{QStringLiteral("delayValue"), JSONValue::number(1)}, {QStringLiteral("delayUnit"), jsonText("tage")}}),
                         step("notiz", {{QStringLiteral("text"), jsonText("Nach dem Warten bei {{kunde.name}}")}})});

    // Entering another stage starts nothing; entering the named one starts a run that waits a day.
    run(member.projectsSetStatus(ProjectsSetStatus::Input::Body{{.id = familyProject, .status = QStringLiteral("angebot")}})).ok();
    EXPECT_FALSE(runOf(member, familyProject, name));
    run(member.projectsSetStatus(ProjectsSetStatus::Input::Body{{.id = familyProject, .status = QStringLiteral("kontaktiert")}})).ok();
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
    const auto resumed = run(member.workflowsResumeRun(WorkflowsResumeRun::Input::Body{{.runId = waiting->id}})).ok().body.json().result;
    EXPECT_TRUE(resumed.ok);
    EXPECT_EQ(runOf(member, familyProject, name)->status, QStringLiteral("abgeschlossen"));
    EXPECT_TRUE(hasNote(member, familyProject, QStringLiteral("Nach dem Warten bei Familie Braun")));
    const auto again = run(member.workflowsResumeRun(WorkflowsResumeRun::Input::Body{{.runId = waiting->id}})).ok().body.json().result;
    EXPECT_FALSE(again.ok);
    EXPECT_EQ(again.error, QStringLiteral("Diese Automatisierung wartet nicht."));

    // When its time has come, the next read of the project carries the run on.
    run(member.projectsSetStatus(ProjectsSetStatus::Input::Body{{.id = lukasProject, .status = QStringLiteral("kontaktiert")}})).ok();
    ASSERT_EQ(runOf(member, lukasProject, name)->status, QStringLiteral("wartend"));
    changeDatabase("UPDATE workflow_runs SET waiting_until = '2000-01-01T00:00:00.000Z' WHERE workflow_name = 'Warteprobe' "
                   "AND status = 'wartend'");
    EXPECT_EQ(runOf(member, lukasProject, name)->status, QStringLiteral("abgeschlossen"));
    EXPECT_TRUE(hasNote(member, lukasProject, QStringLiteral("Nach dem Warten bei Lukas Richter")));
}

// A mail step fills the project's title into its subject: a title that would break the subject's line
// (and so add a header of its own) fails the step, and the stage change that started it still stands.
TEST_F(WorkflowsContract, AMailStepSendsOnlyASubjectOfOneLine)
{
    Client admin = clientFor(studioAdmin);
    const QString name = QStringLiteral("Angebot per Mail");
    saveOnEnteringStage(admin, name, "angebot", {step("email_vorlage", {{QStringLiteral("templateKey"), jsonText("angebot_senden")}})});
    changeDatabase("UPDATE projects SET title = 'Familie Braun' || char(13, 10) || 'Bcc: fremd@example.org' WHERE id = 3;"
                   "UPDATE projects SET title = 'Hochzeit Lukas' WHERE id = 7");
    const auto subjectsSentFor = [](qint64 project) {
        KeldoraServer::Database database(s_server->databasePath());
        auto rows = database.prepare("SELECT subject FROM messages WHERE project_id = ? AND direction = 'ausgehend' ORDER BY id");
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
        EXPECT_EQ(run(admin.projectsSetStatus(ProjectsSetStatus::Input::Body{{.id = project, .status = QStringLiteral("angebot")}}))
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
// field's type, or, where the text does not fit, the value from before and a failed run.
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
    saveOnEnteringStage(admin, name, "kontaktiert",
                        {step("custom_feld_setzen", {{QStringLiteral("fieldKey"), jsonText(row.fieldKey)},
                                                     {QStringLiteral("value"), jsonText(row.value)}})});

    run(admin.projectsSetStatus(ProjectsSetStatus::Input::Body{{.id = familyProject, .status = QStringLiteral("kontaktiert")}})).ok();
    const auto finished = runOf(admin, familyProject, name);
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->status, QString::fromLatin1(row.runStatus));
    EXPECT_EQ(finished->stepLabel, QString::fromUtf8(row.stepLabel));
    const auto fields = page(admin, familyProject).project.customFields;
    ASSERT_TRUE(fields);
    EXPECT_EQ(fields->additionalProperties.value(QString::fromLatin1(row.fieldKey)), JSONValue::fromJson(row.storedJson));
}

INSTANTIATE_TEST_SUITE_P(
    Fields, SetFieldSteps,
    testing::Values(
        SetFieldCase{"numberWithComma", "budget", "1234,5", "abgeschlossen", "Alle Schritte erledigt", "1234.5"},
        SetFieldCase{"noNumber", "budget", "etwa 1000", "fehlgeschlagen",
                     "Custom-Feld setzen: „Budget“: Bitte eine Zahl angeben.", "900"},
        SetFieldCase{"offeredChoice", "paket", "Groß", "abgeschlossen", "Alle Schritte erledigt", "\"Groß\""},
        SetFieldCase{"choiceNotOffered", "paket", "Mittel", "fehlgeschlagen",
                     "Custom-Feld setzen: „Paket“: Bitte eine der angebotenen Antworten wählen.", "\"Klein\""},
        SetFieldCase{"checkboxYes", "galerie", "ja", "abgeschlossen", "Alle Schritte erledigt", "true"},
        SetFieldCase{"germanDate", "shooting", "24.12.2026", "abgeschlossen", "Alle Schritte erledigt", "\"2026-12-24\""},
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
                        {step("bedingung", {{QStringLiteral("feld"), jsonText("custom")},
                                            {QStringLiteral("fieldKey"), jsonText(row.fieldKey)},
                                            {QStringLiteral("value"), jsonText(row.expected)}}),
                         step("notiz", {{QStringLiteral("text"), jsonText("Bedingung erfüllt")}})});

    run(admin.projectsSetStatus(ProjectsSetStatus::Input::Body{{.id = familyProject, .status = QStringLiteral("kontaktiert")}})).ok();
    const auto finished = runOf(admin, familyProject, name);
    ASSERT_TRUE(finished);
    EXPECT_EQ(finished->status, row.holds ? QStringLiteral("abgeschlossen") : QStringLiteral("abgebrochen"));
    EXPECT_EQ(hasNote(admin, familyProject, QStringLiteral("Bedingung erfüllt")), row.holds);
}

INSTANTIATE_TEST_SUITE_P(
    Fields, ConditionSteps,
    testing::Values(ConditionCase{"checkboxYes", "galerie", "ja", true}, ConditionCase{"checkboxNo", "galerie", "nein", false},
                    ConditionCase{"numberWithComma", "budget", "1234,5", true}, ConditionCase{"otherNumber", "budget", "900", false},
                    ConditionCase{"germanDate", "shooting", "24.12.2026", true}, ConditionCase{"offeredChoice", "paket", "Groß", true},
                    ConditionCase{"noNumber", "budget", "1234,5 €", false}, ConditionCase{"fieldGone", "frueher", "Alt", true}),
    [](const testing::TestParamInfo<ConditionCase> &info) { return std::string(info.param.name); });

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

} // namespace
