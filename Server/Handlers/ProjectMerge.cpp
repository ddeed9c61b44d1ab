#include "ProjectMerge.h"

#include "Handlers/ProjectActivity.h"
#include "Handlers/ProjectLinksHandlers.h"
#include "Handlers/Rows.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Projects.h"
#include "KeldoraAPI/Schemas/CustomFieldValues.h"

namespace KeldoraServer {

namespace {

using namespace Operations;

constexpr MovedWithProject moved[] = {
    {"messages", "UPDATE messages SET project_id = ?2 WHERE project_id = ?1"},
    {"appointments", "UPDATE appointments SET project_id = ?2 WHERE project_id = ?1"},
    {"tasks", "UPDATE tasks SET project_id = ?2 WHERE project_id = ?1"},
    {"files", "UPDATE files SET project_id = ?2 WHERE project_id = ?1"},
    {"notes", "UPDATE notes SET project_id = ?2 WHERE project_id = ?1"},
    {"project_packages", "UPDATE project_packages SET project_id = ?2 WHERE project_id = ?1"},
    {"project_activity", "UPDATE project_activity SET project_id = ?2 WHERE project_id = ?1"},
    // Contracts with their signatures and trail, and the offers and invoices with their plans, go as
    // they are: a numbered document keeps what it was issued with.
    {"documents", "UPDATE documents SET project_id = ?2 WHERE project_id = ?1"},
    {"invoices", "UPDATE invoices SET project_id = ?2 WHERE project_id = ?1"},
    {"questionnaire_responses", "UPDATE questionnaire_responses SET project_id = ?2 WHERE project_id = ?1"},
    {"form_submissions", "UPDATE form_submissions SET project_id = ?2 WHERE project_id = ?1"},
    {"workflow_runs", "UPDATE workflow_runs SET project_id = ?2 WHERE project_id = ?1"},
    // The people of both take part in the target; its own contact is no participant of it.
    {"project_contacts",
     "INSERT OR IGNORE INTO project_contacts (project_id, contact_id) "
     "SELECT ?2, contact_id FROM project_contacts WHERE project_id = ?1 "
     "UNION SELECT ?2, contact_id FROM projects WHERE id = ?1 "
     "EXCEPT SELECT ?2, contact_id FROM projects WHERE id = ?2"},
};

// The target keeps what it has; what it lacks it takes from the source.
void mergeProjectFields(Database &db, qint64 source, qint64 target)
{
    db.prepare("UPDATE projects AS t SET "
               "event_date = COALESCE(t.event_date, s.event_date), location = COALESCE(t.location, s.location), "
               "inquiry_text = COALESCE(t.inquiry_text, s.inquiry_text), "
               "price_cents = COALESCE(t.price_cents, 0) + (SELECT COALESCE(SUM(price_cents), 0) FROM project_packages "
               "  WHERE project_id = s.id), "
               "followup_count = MAX(t.followup_count, s.followup_count), "
               "last_client_reply_at = CASE WHEN s.last_client_reply_at > COALESCE(t.last_client_reply_at, '') "
               "  THEN s.last_client_reply_at ELSE t.last_client_reply_at END "
               "FROM projects AS s WHERE s.id = ?1 AND t.id = ?2")
        .bind(1, source)
        .bind(2, target)
        .run();

    auto fields =
        db.prepare("SELECT s.custom_fields, t.custom_fields FROM projects s, projects t WHERE s.id = ? AND t.id = ?");
    fields.bind(1, source).bind(2, target).step();
    auto merged = storedJson<Components::Schemas::CustomFieldValues>(fields.text(0));
    merged.additionalProperties.insert(
        storedJson<Components::Schemas::CustomFieldValues>(fields.text(1)).additionalProperties);
    db.prepare("UPDATE projects SET custom_fields = ? WHERE id = ?").bind(1, jsonColumn(merged)).bind(2, target).run();
}

ProjectsMerge::OutputOk::Body::JsonPayload merge(Database &db, const Caller &caller,
                                                 const ProjectsMerge::Input::Body::JsonPayload &params)
{
    requireProject(db, caller, params.sourceId);
    requireProject(db, caller, params.targetId);
    if (params.sourceId == params.targetId)
        return {.result = {.ok = false,
                           .error = QStringLiteral("Ein Projekt kann nicht mit sich selbst zusammengeführt werden.")}};

    auto source = db.prepare("SELECT title FROM projects WHERE id = ?");
    source.bind(1, params.sourceId).step();
    const QString sourceTitle = source.text(0);

    mergeProjectFields(db, params.sourceId, params.targetId);
    for (const MovedWithProject &records : moved)
        db.prepare(records.move).bind(1, params.sourceId).bind(2, params.targetId).run();
    refreshProjectPackage(db, params.targetId);
    db.prepare("DELETE FROM projects WHERE id = ?").bind(1, params.sourceId).run();
    recordChange(db, params.targetId, ActivityKind::note, QStringLiteral("Projekt zusammengeführt"),
                 QStringLiteral("„%1“ ist in diesem Projekt aufgegangen.").arg(sourceTitle));
    return {.result = {.ok = true}};
}

} // namespace

std::span<const MovedWithProject> movedWithProject()
{
    return moved;
}

void addProjectMergeHandler(RpcRegistry &registry)
{
    registry.add(QStringLiteral("projects.merge"), &merge);
}

} // namespace KeldoraServer
