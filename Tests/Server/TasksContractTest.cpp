// The task and task template handlers of the stand-in, driven through the client's generated types:
// each reply has to fit the client's strict decoding.
#include "ContractFixture.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Appointments.h"
#include "KeldoraAPI/Operations/Calendar.h"
#include "KeldoraAPI/Operations/TaskTemplates.h"
#include "KeldoraAPI/Operations/Tasks.h"

using namespace KeldoraTest;
using namespace KeldoraAPI;
using namespace Operations;

namespace {

using Board = TasksBoard::OutputOk::Body::JsonPayload::ResultPayload;
using Task = Board::TasksPayloadPayload;
using Template = TaskTemplatesList::OutputOk::Body::JsonPayload::ResultPayloadPayload;
using Row = TaskTemplatesSave::Input::Body::JsonPayload::ItemsPayloadPayload;

QDateTime utc(const char *text)
{
    return QDateTime::fromString(QString::fromLatin1(text), Qt::ISODate);
}

class TasksContract : public ContractFixture {
protected:
    Board board(Client &client) { return run(client.tasksBoard(TasksBoard::Input::Body{})).ok().body.json().result; }

    std::optional<Task> task(Client &client, const QString &title)
    {
        for (const Task &task : board(client).tasks) {
            if (task.title == title)
                return task;
        }
        return std::nullopt;
    }

    template <class Entries>
    static qint64 idOf(const Entries &entries, const QString &name)
    {
        for (const auto &entry : entries) {
            if constexpr (requires { entry.name; }) {
                if (entry.name == name)
                    return entry.id;
            } else if (entry.title == name) {
                return entry.id;
            }
        }
        ADD_FAILURE() << "nothing named " << name.toStdString();
        return 0;
    }

    QList<Template> templates(Client &client)
    {
        return run(client.taskTemplatesList(TaskTemplatesList::Input::Body{})).ok().body.json().result;
    }
};

TEST_F(TasksContract, TasksFromCreateToDelete)
{
    Client client = clientFor(studioMember);
    const Board before = board(client);
    const qint64 project = idOf(before.projects, QStringLiteral("Porträtshooting Sophie"));
    const qint64 jonas = idOf(before.members, QStringLiteral("Jonas Becker"));

    run(client.tasksCreate(TasksCreate::Input::Body{{.title = QStringLiteral(" Retusche-Vorschau senden "),
                                                      .dueAt = QStringLiteral("2031-03-14T09:30:00Z"),
                                                      .projectId = project,
                                                      .assigneeId = jonas}}))
        .ok();
    std::optional<Task> created = task(client, QStringLiteral("Retusche-Vorschau senden"));
    ASSERT_TRUE(created);
    EXPECT_EQ(created->status, Task::StatusPayload::offen);
    EXPECT_FALSE(created->done);
    EXPECT_EQ(created->dueAt, utc("2031-03-14T09:30:00Z"));
    ASSERT_TRUE(created->project);
    EXPECT_EQ(created->project->title, QStringLiteral("Porträtshooting Sophie"));
    EXPECT_EQ(created->project->category, QStringLiteral("portrait"));
    ASSERT_TRUE(created->project->contact);
    EXPECT_EQ(created->project->contact->name, QStringLiteral("Sophie Wagner"));
    EXPECT_EQ(created->project->contact->tags, QList<QString>{QStringLiteral("Porträt")});
    ASSERT_TRUE(created->assignee);
    EXPECT_EQ(created->assignee->name, QStringLiteral("Jonas Becker"));
    const qint64 id = created->id;

    run(client.tasksSetStatus(TasksSetStatus::Input::Body{{.id = id, .status = TasksSetStatus::Input::Body::JsonPayload::StatusPayload::erledigt}})).ok();
    created = task(client, QStringLiteral("Retusche-Vorschau senden"));
    EXPECT_TRUE(created->done);
    EXPECT_EQ(created->status, Task::StatusPayload::erledigt);
    EXPECT_TRUE(created->doneAt.has_value());
    run(client.tasksSetStatus(TasksSetStatus::Input::Body{{.id = id, .status = TasksSetStatus::Input::Body::JsonPayload::StatusPayload::inArbeit}})).ok();
    created = task(client, QStringLiteral("Retusche-Vorschau senden"));
    EXPECT_FALSE(created->done);
    EXPECT_EQ(created->status, Task::StatusPayload::inArbeit);
    EXPECT_FALSE(created->doneAt.has_value());

    // The sheet sends the whole task: what it leaves out is cleared, the state stays.
    run(client.tasksUpdate(TasksUpdate::Input::Body{{.id = id, .title = QStringLiteral("Vorschau senden")}})).ok();
    const std::optional<Task> updated = task(client, QStringLiteral("Vorschau senden"));
    ASSERT_TRUE(updated);
    EXPECT_FALSE(updated->dueAt || updated->projectId || updated->project || updated->assigneeId || updated->assignee);
    EXPECT_EQ(updated->status, Task::StatusPayload::inArbeit);

    run(client.tasksAssign(TasksAssign::Input::Body{{.id = id, .userId = jonas}})).ok();
    EXPECT_EQ(task(client, QStringLiteral("Vorschau senden"))->assigneeId, jonas);
    run(client.tasksAssign(TasksAssign::Input::Body{{.id = id}})).ok();
    EXPECT_FALSE(task(client, QStringLiteral("Vorschau senden"))->assignee);

    run(client.tasksDelete(TasksDelete::Input::Body{{.id = id}})).ok();
    EXPECT_FALSE(task(client, QStringLiteral("Vorschau senden")));
    EXPECT_EQ(run(client.tasksDelete(TasksDelete::Input::Body{{.id = id}})).notFound().body.json().error.code,
              QStringLiteral("not_found"));
}

// Open work first, the most urgent on top, tasks without a due date after the dated ones; finished
// work last.
TEST_F(TasksContract, DemoBoardInEveryState)
{
    Client client = clientFor(studioAdmin);
    const Board result = board(client);
    EXPECT_GE(result.tasks.size(), 20);
    EXPECT_EQ(result.members.size(), 3);
    EXPECT_GE(result.projects.size(), 7);
    EXPECT_EQ(result.categoryLabels.additionalProperties.value(QStringLiteral("hochzeit")), QStringLiteral("Hochzeit"));

    const auto rank = [](const Task &task) { return int(task.status); };
    for (qsizetype i = 1; i < result.tasks.size(); ++i) {
        const Task &previous = result.tasks[i - 1];
        const Task &next = result.tasks[i];
        ASSERT_LE(rank(previous), rank(next)) << next.title.toStdString();
        if (rank(previous) == rank(next) && next.status != Task::StatusPayload::erledigt && next.dueAt) {
            EXPECT_TRUE(previous.dueAt && *previous.dueAt <= *next.dueAt) << next.title.toStdString();
        }
    }
    const QDateTime now = QDateTime::currentDateTimeUtc();
    EXPECT_TRUE(std::any_of(result.tasks.begin(), result.tasks.end(),
                            [&](const Task &task) { return !task.done && task.dueAt && *task.dueAt < now; }));
    EXPECT_TRUE(std::any_of(result.tasks.begin(), result.tasks.end(), [](const Task &task) { return task.done && task.doneAt; }));
    EXPECT_TRUE(std::any_of(result.tasks.begin(), result.tasks.end(), [](const Task &task) { return !task.project; }));
    const auto blocked = std::find_if(result.tasks.begin(), result.tasks.end(), [](const Task &task) { return task.dependsOn.has_value(); });
    ASSERT_NE(blocked, result.tasks.end());
    EXPECT_EQ(blocked->dependsOn->id, blocked->dependsOnId);
    EXPECT_FALSE(blocked->dependsOn->done);
}

// The checklist's offsets count whole days in Berlin; the change to summer time on 30 March 2031 lies
// between the two rows.
TEST_F(TasksContract, ChecklistsBecomeTasksFromABaseDay)
{
    Client client = clientFor(studioAdmin);
    run(client.taskTemplatesSave(TaskTemplatesSave::Input::Body{
            {.name = QStringLiteral("Newborn"),
             .items = {Row{.title = QStringLiteral("Termin bestätigen"), .offsetDays = -1},
                       Row{.title = QStringLiteral("Galerie freigeben"), .offsetDays = 14}}}}))
        .ok();
    const qint64 id = idOf(templates(client), QStringLiteral("Newborn"));
    run(client.taskTemplatesSave(TaskTemplatesSave::Input::Body{
            {.id = id,
             .name = QStringLiteral("Newborn-Shooting"),
             .items = {Row{.title = QStringLiteral("Termin bestätigen"), .offsetDays = -1},
                       Row{.title = QStringLiteral("Bildauswahl senden"), .offsetDays = 1}}}}))
        .ok();
    const QList<Template> saved = templates(client);
    const auto edited = std::find_if(saved.begin(), saved.end(), [&](const Template &entry) { return entry.id == id; });
    ASSERT_NE(edited, saved.end());
    EXPECT_EQ(edited->name, QStringLiteral("Newborn-Shooting"));
    ASSERT_EQ(edited->items.size(), 2);
    EXPECT_EQ(edited->items[1].title, QStringLiteral("Bildauswahl senden"));
    EXPECT_EQ(edited->items[0].offsetDays, -1);

    const Board before = board(client);
    const qint64 project = idOf(before.projects, QStringLiteral("Familienfotos im Park"));
    const qint64 mia = idOf(before.members, QStringLiteral("Mia Schneider"));
    run(client.taskTemplatesApply(TaskTemplatesApply::Input::Body{
            {.templateId = id, .projectId = project, .baseDate = QStringLiteral("2031-03-30"), .assigneeId = mia}}))
        .ok();
    const std::optional<Task> before30 = task(client, QStringLiteral("Termin bestätigen"));
    const std::optional<Task> after30 = task(client, QStringLiteral("Bildauswahl senden"));
    ASSERT_TRUE(before30 && after30);
    EXPECT_EQ(before30->dueAt, utc("2031-03-29T16:00:00Z"));
    EXPECT_EQ(after30->dueAt, utc("2031-03-31T15:00:00Z"));
    EXPECT_EQ(before30->projectId, project);
    EXPECT_EQ(after30->assigneeId, mia);
    EXPECT_EQ(after30->status, Task::StatusPayload::offen);

    run(client.taskTemplatesDelete(TaskTemplatesDelete::Input::Body{{.id = id}})).ok();
    const QList<Template> left = templates(client);
    EXPECT_TRUE(std::none_of(left.begin(), left.end(), [&](const Template &entry) { return entry.id == id; }));
    EXPECT_GE(left.size(), 3);
    EXPECT_EQ(run(client.taskTemplatesApply(TaskTemplatesApply::Input::Body{
                      {.templateId = id, .projectId = project, .baseDate = QStringLiteral("2031-03-30")}}))
                  .currentCase(),
              TaskTemplatesApply::Output::Case::notFound);
    EXPECT_TRUE(task(client, QStringLiteral("Bildauswahl senden")).has_value());
}

TEST_F(TasksContract, BadInputIsRefused)
{
    Client client = clientFor(studioAdmin);
    const Board current = board(client);
    const qint64 project = current.projects.first().id;
    const qint64 templateId = templates(client).first().id;
    const auto validation = QStringLiteral("validation");
    EXPECT_EQ(run(client.tasksCreate(TasksCreate::Input::Body{{.title = QStringLiteral("\t")}})).badRequest().body.json().error.code,
              validation);
    EXPECT_EQ(run(client.tasksCreate(TasksCreate::Input::Body{{.title = QStringLiteral("Bald"), .dueAt = QStringLiteral("morgen")}}))
                  .badRequest().body.json().error.code,
              validation);
    EXPECT_EQ(run(client.taskTemplatesApply(TaskTemplatesApply::Input::Body{
                      {.templateId = templateId, .projectId = project, .baseDate = QStringLiteral("30.03.2031")}}))
                  .badRequest().body.json().error.code,
              validation);
    EXPECT_EQ(run(client.taskTemplatesSave(TaskTemplatesSave::Input::Body{
                      {.name = QStringLiteral("Leer"), .items = {Row{.title = QStringLiteral(" "), .offsetDays = 0}}}}))
                  .badRequest().body.json().error.code,
              validation);
    EXPECT_EQ(run(client.taskTemplatesSave(TaskTemplatesSave::Input::Body{{.name = QStringLiteral(" ")}}))
                  .badRequest().body.json().error.code,
              validation);
}

TEST_F(TasksContract, IdsOfAnotherWorkspaceAreNotFound)
{
    Client studio = clientFor(studioAdmin);
    const Board studioBoard = board(studio);
    const qint64 studioTask = studioBoard.tasks.first().id;
    const qint64 studioProject = studioBoard.projects.first().id;
    const qint64 studioMemberId = studioBoard.members.first().id;
    const qint64 studioTemplate = templates(studio).first().id;

    Client stranger = clientFor(weddingsOwner);
    const Board own = board(stranger);
    ASSERT_FALSE(own.tasks.isEmpty());
    EXPECT_TRUE(std::none_of(own.tasks.begin(), own.tasks.end(), [&](const Task &task) { return task.id == studioTask; }));
    EXPECT_TRUE(std::none_of(own.members.begin(), own.members.end(), [&](const auto &member) { return member.id == studioMemberId; }));
    EXPECT_TRUE(templates(stranger).isEmpty());
    const qint64 ownTask = own.tasks.first().id;

    using Case = std::pair<const char *, int>;
    const auto status = [](const auto &output) { return int(output.currentCase()); };
    const int notFound = int(TasksDelete::Output::Case::notFound);
    const Case cases[] = {
        {"update", status(run(stranger.tasksUpdate(TasksUpdate::Input::Body{{.id = studioTask, .title = QStringLiteral("Fremd")}})))},
        {"setStatus", status(run(stranger.tasksSetStatus(TasksSetStatus::Input::Body{{.id = studioTask, .status = TasksSetStatus::Input::Body::JsonPayload::StatusPayload::erledigt}})))},
        {"assign", status(run(stranger.tasksAssign(TasksAssign::Input::Body{{.id = studioTask}})))},
        {"delete", status(run(stranger.tasksDelete(TasksDelete::Input::Body{{.id = studioTask}})))},
        {"create in a foreign project", status(run(stranger.tasksCreate(TasksCreate::Input::Body{{.title = QStringLiteral("Fremd"), .projectId = studioProject}})))},
        {"assign to a foreign member", status(run(stranger.tasksAssign(TasksAssign::Input::Body{{.id = ownTask, .userId = studioMemberId}})))},
        {"save a foreign template", status(run(stranger.taskTemplatesSave(TaskTemplatesSave::Input::Body{{.id = studioTemplate, .name = QStringLiteral("Fremd")}})))},
        {"delete a foreign template", status(run(stranger.taskTemplatesDelete(TaskTemplatesDelete::Input::Body{{.id = studioTemplate}})))},
        {"apply a foreign template", status(run(stranger.taskTemplatesApply(TaskTemplatesApply::Input::Body{{.templateId = studioTemplate, .projectId = own.projects.first().id, .baseDate = QStringLiteral("2031-01-01")}})))},
    };
    for (const auto &[name, outcome] : cases)
        EXPECT_EQ(outcome, notFound) << name;
    const Board after = board(studio);
    EXPECT_TRUE(std::any_of(after.tasks.begin(), after.tasks.end(), [&](const Task &task) { return task.id == studioTask; }));
}

// What the calendar, the board and the checklists hold is read back the same by a server started anew
// on the same database.
TEST_F(TasksContract, EverythingOutlivesARestart)
{
    StandInServer first;
    Board boardBefore;
    CalendarEvents::OutputOk::Body::JsonPayload::ResultPayload calendarBefore;
    QList<Template> templatesBefore;
    const auto calendar = [&](Client &client) {
        return run(client.calendarEvents(CalendarEvents::Input::Body{
                       {.from = QStringLiteral("2020-01-01T00:00:00Z"), .to = QStringLiteral("2040-01-01T00:00:00Z")}}))
            .ok().body.json().result;
    };
    {
        Client client = clientFor(first, studioAdmin);
        const qint64 project = board(client).projects.first().id;
        run(client.appointmentsCreate(AppointmentsCreate::Input::Body{
                {.title = QStringLiteral("Shooting nach dem Neustart"), .allDay = true,
                 .startsAt = QStringLiteral("2031-06-20"), .projectId = project}}))
            .ok();
        run(client.tasksCreate(TasksCreate::Input::Body{
                {.title = QStringLiteral("Bilder sichern"), .dueAt = QStringLiteral("2031-06-21T08:00:00Z"), .projectId = project}}))
            .ok();
        run(client.taskTemplatesSave(TaskTemplatesSave::Input::Body{
                {.name = QStringLiteral("Nach dem Shooting"), .items = {Row{.title = QStringLiteral("Bilder sichern"), .offsetDays = 1}}}}))
            .ok();
        boardBefore = board(client);
        calendarBefore = calendar(client);
        templatesBefore = templates(client);
    }
    first.stop();

    StandInServer second({QStringLiteral("--db"), first.databasePath()});
    Client client = clientFor(second, studioAdmin);
    EXPECT_EQ(board(client), boardBefore);
    EXPECT_EQ(calendar(client), calendarBefore);
    EXPECT_EQ(templates(client), templatesBefore);
}

} // namespace
