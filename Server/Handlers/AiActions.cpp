#include "AiActions.h"

#include "ApiFailure.h"
#include "Database.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/OperationCall.h"
#include "Handlers/Rows.h"
#include "Handlers/TaskDue.h"
#include "Handlers/WorkflowRuns.h"
#include "RpcRegistry.h"

namespace KeldoraServer {

namespace {

using KeldoraAPI::JSONObject;
using KeldoraAPI::JSONValue;

// The members of `action` named in `keys`, renamed from the action's key to the operation's.
JSONObject taken(const JSONObject &action, std::initializer_list<std::pair<const char *, const char *>> keys)
{
    JSONObject params;
    for (const auto &[from, to] : keys) {
        const auto value = action.constFind(QString::fromLatin1(from));
        if (value != action.cend() && !value->isNull())
            params.insert(QString::fromLatin1(to), *value);
    }
    return params;
}

QString textOf(const JSONObject &action, const char *key)
{
    const JSONValue value = action.value(QString::fromLatin1(key));
    return value.asString() ? *value.asString() : QString();
}

std::optional<qint64> idOf(const JSONObject &action, const char *key)
{
    const JSONValue value = action.value(QString::fromLatin1(key));
    return value.asNumber() ? std::optional(qint64(*value.asNumber())) : std::nullopt;
}

std::optional<QString> projectPage(const JSONObject &action, const char *key = "projectId")
{
    const auto id = idOf(action, key);
    return id ? std::optional(QStringLiteral("/projekte/%1").arg(*id)) : std::nullopt;
}

ActionOutcome createTask(Database &db, const RpcRegistry &registry, const Caller &caller, const JSONObject &action)
{
    JSONObject params = taken(action, {{"title", "title"}, {"projectId", "projectId"}, {"assigneeId", "assigneeId"}});
    if (const JSONValue due = action.value(QStringLiteral("dueDate")); due.asString()) {
        const auto day = parsedDay(*due.asString());
        if (!day)
            throw ApiFailure::validation(QStringLiteral("Das Fälligkeitsdatum ist ungültig."));
        params.insert(QStringLiteral("dueAt"), JSONValue::string(storedInstant(taskDueOn(*day))));
    }
    callOperation(db, registry, QStringLiteral("tasks.create"), caller, params);
    return {QStringLiteral("Aufgabe „%1“ angelegt.").arg(textOf(action, "title").trimmed()), projectPage(action)};
}

ActionOutcome setTaskStatus(Database &db, const RpcRegistry &registry, const Caller &caller, const JSONObject &action)
{
    callOperation(db, registry, QStringLiteral("tasks.setStatus"), caller,
                  taken(action, {{"taskId", "id"}, {"status", "status"}}));
    const QString status = textOf(action, "status");
    return {
        QStringLiteral("Aufgabe auf „%1“ gesetzt.").arg(status == u"in_arbeit" ? QStringLiteral("in Arbeit") : status),
        std::nullopt};
}

ActionOutcome setProjectStatus(Database &db, const RpcRegistry &registry, const Caller &caller,
                               const JSONObject &action)
{
    callOperation(db, registry, QStringLiteral("projects.setStatus"), caller,
                  taken(action, {{"projectId", "id"}, {"status", "status"}, {"lostReason", "lostReason"}}));
    auto stage = db.prepare("SELECT label FROM stages WHERE tenant_id = ? AND key = ?");
    stage.bind(1, caller.tenantId).bind(2, textOf(action, "status"));
    return {QStringLiteral("Projekt in die Phase „%1“ verschoben.")
                .arg(stage.step() ? stage.text(0) : textOf(action, "status")),
            projectPage(action)};
}

ActionOutcome createNote(Database &db, const RpcRegistry &registry, const Caller &caller, const JSONObject &action)
{
    JSONObject params = taken(action, {{"body", "body"}, {"projectId", "projectId"}, {"contactId", "contactId"}});
    callOperation(db, registry, QStringLiteral("notes.create"), caller, params);
    const auto contact = idOf(action, "contactId");
    return {QStringLiteral("Notiz gespeichert."),
            contact && !idOf(action, "projectId") ? std::optional(QStringLiteral("/kontakte/%1").arg(*contact))
                                                  : projectPage(action)};
}

ActionOutcome createAppointment(Database &db, const RpcRegistry &registry, const Caller &caller,
                                const JSONObject &action)
{
    callOperation(db, registry, QStringLiteral("appointments.create"), caller,
                  taken(action,
                        {{"title", "title"},
                         {"kind", "kind"},
                         {"startsAt", "startsAt"},
                         {"endsAt", "endsAt"},
                         {"allDay", "allDay"},
                         {"location", "location"},
                         {"projectId", "projectId"}}));
    return {QStringLiteral("Termin „%1“ eingetragen.").arg(textOf(action, "title").trimmed()), projectPage(action)};
}

// A draft has no operation of its own: it is checked as sending to the project or contact would be.
ActionOutcome createDraft(Database &db, const RpcRegistry &, const Caller &caller, const JSONObject &action)
{
    std::optional<qint64> projectId = idOf(action, "projectId");
    std::optional<qint64> contactId = idOf(action, "contactId");
    if (projectId) {
        requireProject(db, caller, *projectId);
        auto project = db.prepare("SELECT contact_id FROM projects WHERE id = ?");
        project.bind(1, *projectId).step();
        contactId = contactId.value_or(project.integer(0));
    }
    if (!contactId)
        throw ApiFailure::validation(QStringLiteral("Für einen Entwurf braucht es ein Projekt oder einen Kontakt."));
    requireContact(db, caller, *contactId);
    const QString body = requiredText(textOf(action, "body"), QStringLiteral("Der Entwurf hat keinen Text."));
    auto contact = db.prepare("SELECT email FROM contacts WHERE id = ?");
    contact.bind(1, *contactId).step();
    db.prepare(
          "INSERT INTO messages (tenant_id, project_id, contact_id, direction, channel, status, subject, to_email, "
          "body, read, created_at) VALUES (?, ?, ?, 'ausgehend', 'email', 'entwurf', ?, ?, ?, 1, ?)")
        .bind(1, caller.tenantId)
        .bind(2, projectId)
        .bind(3, *contactId)
        .bind(4, textOf(action, "subject").trimmed())
        .bind(5, contact.optionalText(0))
        .bind(6, body)
        .bind(7, storedNow())
        .run();
    return {QStringLiteral("Entwurf gespeichert."), projectPage(action)};
}

// The new automation, and a first run of it for the project the assistant names.
ActionOutcome createWorkflow(Database &db, const RpcRegistry &registry, const Caller &caller, const JSONObject &action)
{
    const std::optional<qint64> startProject = idOf(action, "startProjectId");
    if (startProject)
        requireProject(db, caller, *startProject);
    callOperation(
        db, registry, QStringLiteral("workflows.save"), caller,
        taken(action,
              {{"name", "name"}, {"trigger", "trigger"}, {"triggerConfig", "triggerConfig"}, {"actions", "actions"}}));
    const QString name = textOf(action, "name").trimmed();
    if (!startProject)
        return {QStringLiteral("Automatisierung „%1“ angelegt.").arg(name), std::nullopt};
    startWorkflow(db, caller.tenantId, db.lastInsertId(), *startProject);
    return {QStringLiteral("Automatisierung „%1“ angelegt und gestartet.").arg(name),
            projectPage(action, "startProjectId")};
}

// Any member may start an automation for a project, as any member may resume its runs.
ActionOutcome runWorkflow(Database &db, const RpcRegistry &, const Caller &caller, const JSONObject &action)
{
    const std::optional<qint64> workflowId = idOf(action, "workflowId");
    const std::optional<qint64> projectId = idOf(action, "projectId");
    if (!workflowId || !projectId)
        throw ApiFailure::validation(QStringLiteral("Zum Starten braucht es eine Automatisierung und ein Projekt."));
    requireOwned(db, caller, "workflows", *workflowId, QStringLiteral("Die Automatisierung wurde nicht gefunden."));
    requireProject(db, caller, *projectId);
    startWorkflow(db, caller.tenantId, *workflowId, *projectId);
    auto workflow = db.prepare("SELECT name FROM workflows WHERE id = ?");
    workflow.bind(1, *workflowId).step();
    return {QStringLiteral("Automatisierung „%1“ gestartet.").arg(workflow.text(0)), projectPage(action)};
}

using Carrier = ActionOutcome (*)(Database &, const RpcRegistry &, const Caller &, const JSONObject &);

const std::pair<const char *, Carrier> carriers[] = {
    {"create_task", &createTask},
    {"set_task_status", &setTaskStatus},
    {"set_project_status", &setProjectStatus},
    {"create_note", &createNote},
    {"create_appointment", &createAppointment},
    {"create_draft", &createDraft},
    {"create_workflow", &createWorkflow},
    {"run_workflow", &runWorkflow},
};

} // namespace

ActionOutcome carryOut(Database &db, const RpcRegistry &registry, const Caller &caller, const QString &type,
                       const KeldoraAPI::JSONObject &action)
{
    for (const auto &[name, carrier] : carriers) {
        if (type == QLatin1String(name))
            return carrier(db, registry, caller, action);
    }
    throw ApiFailure::validation(QStringLiteral("Diese Aktion kann der Assistent nicht ausführen."));
}

} // namespace KeldoraServer
