#include "TaskTemplatesHandlers.h"

#include "ApiFailure.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/Rows.h"
#include "Handlers/TaskDue.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/TaskTemplates.h"
#include "KeldoraAPI/Schemas/ChecklistItem.h"

namespace KeldoraServer {

namespace {
namespace TaskTemplatesHandlers {

using namespace Operations;
using Components::Schemas::ChecklistItem;

QString templateMissing()
{
    return QStringLiteral("Die Vorlage wurde nicht gefunden.");
}

void requireTemplate(Database &db, const Caller &caller, qint64 id)
{
    requireOwned(db, caller, "task_templates", id, templateMissing());
}

QList<ChecklistItem> checklistOf(Database &db, const Caller &caller, qint64 id)
{
    auto row = db.prepare("SELECT items FROM task_templates WHERE id = ? AND tenant_id = ?");
    row.bind(1, id).bind(2, caller.tenantId);
    if (!row.step())
        throw ApiFailure::notFound(templateMissing());
    return storedJson<QList<ChecklistItem>>(row.text(0));
}

TaskTemplatesList::OutputOk::Body::JsonPayload list(Database &db, const Caller &caller, const KeldoraAPI::JSONObject &)
{
    auto rows = db.prepare("SELECT id, name, items, created_at FROM task_templates WHERE tenant_id = ? "
                           "ORDER BY name COLLATE NOCASE, id");
    rows.bind(1, caller.tenantId);
    TaskTemplatesList::OutputOk::Body::JsonPayload reply;
    while (rows.step()) {
        reply.result.append({.id = rows.integer(0),
                             .name = rows.text(1),
                             .items = storedJson<QList<ChecklistItem>>(rows.text(2)),
                             .createdAt = storedDate(rows.text(3))});
    }
    return reply;
}

QList<ChecklistItem> checklist(const QList<TaskTemplatesSave::Input::Body::JsonPayload::ItemsPayloadPayload> &rows)
{
    // A task due more than two years before or after its base day is a typing error.
    constexpr qint64 maximumOffset = 730;
    QList<ChecklistItem> items;
    for (const auto &row : rows) {
        if (row.offsetDays < -maximumOffset || row.offsetDays > maximumOffset)
            throw ApiFailure::validation(
                QStringLiteral(
                    "Ein Punkt der Checkliste darf höchstens %1 Tage vor oder nach dem Stichtag fällig sein.")
                    .arg(maximumOffset));
        items.append(ChecklistItem{
            {.title = requiredText(row.title, QStringLiteral("Jeder Punkt der Checkliste braucht einen Titel.")),
             .offsetDays = row.offsetDays}});
    }
    return items;
}

TaskTemplatesSave::OutputOk::Body::JsonPayload save(Database &db, const Caller &caller,
                                                    const TaskTemplatesSave::Input::Body::JsonPayload &params)
{
    const QString name = requiredText(params.name, QStringLiteral("Bitte gib der Vorlage einen Namen."));
    const QString items = jsonColumn(checklist(params.items));
    const QString now = storedNow();
    if (params.id) {
        requireTemplate(db, caller, *params.id);
        db.prepare("UPDATE task_templates SET name = ?, items = ?, updated_at = ? WHERE id = ?")
            .bind(1, name)
            .bind(2, items)
            .bind(3, now)
            .bind(4, *params.id)
            .run();
    } else {
        db.prepare("INSERT INTO task_templates (tenant_id, name, items, created_at, updated_at) VALUES (?, ?, ?, ?, ?)")
            .bind(1, caller.tenantId)
            .bind(2, name)
            .bind(3, items)
            .bind(4, now)
            .bind(5, now)
            .run();
    }
    return {};
}

TaskTemplatesDelete::OutputOk::Body::JsonPayload remove(Database &db, const Caller &caller,
                                                        const TaskTemplatesDelete::Input::Body::JsonPayload &params)
{
    requireTemplate(db, caller, params.id);
    db.prepare("DELETE FROM task_templates WHERE id = ?").bind(1, params.id).run();
    return {};
}

// Every checklist row becomes an open task of the project, due its offset in days from the base day,
// at the due time of the user's own clock, so that it falls on the day the user counted from.
TaskTemplatesApply::OutputOk::Body::JsonPayload apply(Database &db, const Caller &caller,
                                                      const TaskTemplatesApply::Input::Body::JsonPayload &params)
{
    requireProject(db, caller, params.projectId);
    if (params.assigneeId)
        requireMember(db, caller, *params.assigneeId);
    const QList<ChecklistItem> items = checklistOf(db, caller, params.templateId);
    const auto base = parsedDay(params.baseDate);
    if (!base)
        throw ApiFailure::validation(QStringLiteral("Das Datum „%1“ ist ungültig.").arg(params.baseDate));

    const QString now = storedNow();
    for (const ChecklistItem &item : items) {
        const QDateTime due = taskDueOn(base->addDays(item.offsetDays));
        db.prepare("INSERT INTO tasks (tenant_id, project_id, assignee_id, template_id, title, due_at, created_by, "
                   "created_at, updated_at) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)")
            .bind(1, caller.tenantId)
            .bind(2, params.projectId)
            .bind(3, params.assigneeId)
            .bind(4, params.templateId)
            .bind(5, item.title)
            .bind(6, storedInstant(due))
            .bind(7, caller.userId)
            .bind(8, now)
            .bind(9, now)
            .run();
    }
    return {};
}

} // namespace TaskTemplatesHandlers
} // namespace

void addTaskTemplatesHandlers(RpcRegistry &registry)
{
    using namespace TaskTemplatesHandlers;
    registry.add(QStringLiteral("taskTemplates.list"), &list);
    registry.add(QStringLiteral("taskTemplates.save"), &save);
    registry.add(QStringLiteral("taskTemplates.delete"), &remove);
    registry.add(QStringLiteral("taskTemplates.apply"), &apply);
}

} // namespace KeldoraServer
