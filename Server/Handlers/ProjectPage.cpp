#include "ProjectPage.h"

#include "Handlers/CalendarRecords.h"
#include "Handlers/CalendarRows.h"
#include "Handlers/ContactRecord.h"
#include "Handlers/DocumentRecord.h"
#include "Handlers/InvoiceRecord.h"
#include "Handlers/MessageRows.h"
#include "Handlers/ProjectActivity.h"
#include "Handlers/ProjectCatalogue.h"
#include "Handlers/ProjectRecord.h"
#include "Handlers/Rows.h"
#include "PublicAddress.h"
#include "RpcRegistry.h"

#include "KeldoraAPI/Operations/Projects.h"

namespace KeldoraServer {

namespace {

using namespace Operations;
using Reply = ProjectsGet::OutputOk::Body::JsonPayload;
using Result = Reply::ResultPayload;
namespace Schemas = Components::Schemas;

// The project's main data, then the rest of its own columns and its main contact's.
Result::ProjectPayload projectRecord(Database &db, const Caller &caller, qint64 id)
{
    auto row = db.prepare((QByteArray("SELECT ") + projectSummaryColumns
                           + ", p.package_id, p.inquiry_text, p.lost_reason, p.lost_reason_note, p.followup_count, "
                             "p.last_client_reply_at, p.custom_fields, "
                           + contactColumns
                           + " FROM projects p JOIN contacts c ON c.id = p.contact_id WHERE p.id = ? AND p.tenant_id = ?")
                              .constData());
    row.bind(1, id).bind(2, caller.tenantId);
    if (!row.step())
        throw projectNotFound();
    Result::ProjectPayload project;
    readProjectSummary(row, project);
    constexpr int more = projectSummaryColumnCount;
    project.packageId = row.optionalInteger(more);
    project.inquiryText = row.optionalText(more + 1);
    project.lostReason = row.optionalText(more + 2);
    project.lostReasonNote = row.optionalText(more + 3);
    project.followupCount = row.integer(more + 4);
    project.lastClientReplyAt = storedDate(row.optionalText(more + 5));
    project.customFields = storedJson<Schemas::CustomFieldValues>(row.text(more + 6));
    readContact(row, more + 7, project.contact);
    return project;
}

// The booked catalogue package as a full record, while the catalogue still offers it.
std::optional<Schemas::Package> catalogueEntry(const QList<Schemas::ServicePackage> &catalogue, std::optional<qint64> id)
{
    for (const auto &entry : catalogue) {
        if (id && entry.id == *id) {
            return Schemas::Package{{.id = entry.id,
                                     .name = entry.name,
                                     .description = entry.description,
                                     .priceCents = entry.priceCents,
                                     .unit = entry.unit,
                                     .category = entry.category,
                                     .paymentPlan = entry.paymentPlan,
                                     .active = true}};
        }
    }
    return std::nullopt;
}

void addPeopleAndPackages(Database &db, Result::ProjectPayload &project)
{
    auto people = db.prepare((QByteArray("SELECT pc.id, ") + contactColumns
                              + " FROM project_contacts pc JOIN contacts c ON c.id = pc.contact_id "
                                "WHERE pc.project_id = ? ORDER BY pc.id")
                                 .constData());
    people.bind(1, project.id);
    while (people.step()) {
        Result::ProjectPayload::ProjectContactsPayloadPayload person{.id = people.integer(0)};
        readContact(people, 1, person.contact);
        project.projectContacts.append(person);
    }

    auto packages = db.prepare("SELECT id, package_id, label, price_cents, created_at FROM project_packages "
                               "WHERE project_id = ? ORDER BY id");
    packages.bind(1, project.id);
    while (packages.step()) {
        project.projectPackages.append({{.id = packages.integer(0),
                                         .packageId = packages.optionalInteger(1),
                                         .label = packages.text(2),
                                         .priceCents = packages.integer(3),
                                         .createdAt = storedDate(packages.text(4))}});
    }
}

// The project's messages, newest first: its history, and apart from it the drafts that the service
// prepared on its own and those that invite to a questionnaire.
Result::MessagesPayload projectMessages(Database &db, qint64 projectId)
{
    using Message = Schemas::MessageWithAttachments;
    const QByteArray sql = QByteArray("SELECT ") + messageHead
        + ", m.body, m.body_html, m.cc_email, m.bcc_email, m.questionnaire_response_id, "
          "CASE WHEN m.status = 'entwurf' THEN m.prepared_by END FROM messages m WHERE m.project_id = ? "
          "ORDER BY m.created_at DESC, m.id DESC";
    auto rows = db.prepare(sql.constData());
    rows.bind(1, projectId);
    Result::MessagesPayload messages;
    while (rows.step()) {
        Message message;
        readMessageHead(rows, message);
        constexpr int rest = messageHeadColumns;
        message.body = rows.text(rest);
        message.bodyHtml = rows.optionalText(rest + 1);
        message.ccEmail = rows.optionalText(rest + 2);
        message.bccEmail = rows.optionalText(rest + 3);
        message.questionnaireResponseId = rows.optionalInteger(rest + 4);
        readMessageAttachments(db, message);
        const std::optional<QString> preparedBy = rows.optionalText(rest + 5);
        if (preparedBy == u"automatik")
            messages.drafts.append(message);
        else if (preparedBy == u"fragebogen")
            messages.questionnaireDrafts.append(message);
        else
            messages.history.append(message);
    }
    return messages;
}

// The project's own files, not the attachments of its messages.
QList<Schemas::ProjectFile> projectFiles(Database &db, qint64 projectId)
{
    auto rows = db.prepare("SELECT id, name, mime_type, length(content), created_at FROM files "
                           "WHERE project_id = ? AND message_id IS NULL ORDER BY created_at DESC, id DESC");
    rows.bind(1, projectId);
    QList<Schemas::ProjectFile> files;
    while (rows.step()) {
        files.append({{.id = rows.integer(0),
                       .name = rows.text(1),
                       .mimeType = rows.text(2),
                       .sizeBytes = rows.integer(3),
                       .createdAt = storedDate(rows.text(4))}});
    }
    return files;
}

void addAppointmentsAndTasks(Database &db, Result::ProjectPayload &project)
{
    auto appointments = db.prepare((QByteArray("SELECT ") + appointmentColumns
                                    + " FROM appointments a WHERE a.project_id = ? ORDER BY a.starts_at, a.id")
                                       .constData());
    appointments.bind(1, project.id);
    while (appointments.step())
        readAppointment(appointments, project.appointments.emplace_back());

    // Open work first, the most urgent on top.
    auto tasks = db.prepare((QByteArray("SELECT ") + taskColumns
                             + " FROM tasks t WHERE t.project_id = ? ORDER BY t.status = 'erledigt', "
                               "t.due_at IS NULL, t.due_at, t.id")
                                .constData());
    tasks.bind(1, project.id);
    while (tasks.step())
        readTask(tasks, project.tasks.emplace_back());
}

// The entries of the workspace's calendar, its own and those of connected calendars, that lie on
// the project's desired day (a Berlin day), other than the project's own appointments.
QList<Result::DateConflictsPayloadPayload> dateConflicts(Database &db, const Caller &caller,
                                                         const Result::ProjectPayload &project)
{
    if (!project.eventDate)
        return {};
    const QDate day = studioDay(*project.eventDate);
    auto rows = db.prepare((QByteArray("SELECT ") + appointmentColumns
                            + ", p.title FROM appointments a LEFT JOIN projects p ON p.id = a.project_id "
                              "WHERE a.tenant_id = ?1 AND a.starts_at < ?3 AND a.ends_at > ?2 "
                              "AND a.project_id IS NOT ?4 ORDER BY a.starts_at, a.id")
                               .constData());
    rows.bind(1, caller.tenantId)
        .bind(2, storedInstant(studioInstant(day)))
        .bind(3, storedInstant(studioInstant(day.addDays(1))))
        .bind(4, project.id);
    QList<Result::DateConflictsPayloadPayload> conflicts;
    while (rows.step()) {
        auto &conflict = conflicts.emplace_back();
        readAppointment(rows, conflict);
        if (conflict.projectId)
            conflict.project = {.id = *conflict.projectId, .title = rows.text(appointmentColumnCount)};
    }
    return conflicts;
}

QList<QString> tabOrder(Database &db, const Caller &caller)
{
    auto row = db.prepare("SELECT keys FROM tab_orders WHERE user_id = ?");
    row.bind(1, caller.userId);
    return row.step() ? storedJson<QList<QString>>(row.text(0)) : QList<QString>();
}

Result::OptionsPayload choiceLists(Database &db, const Caller &caller, qint64 projectId,
                                   const QList<Schemas::ServicePackage> &catalogue)
{
    Result::OptionsPayload options;
    auto stages = db.prepare("SELECT key, label, color, kind FROM stages WHERE tenant_id = ? ORDER BY position");
    stages.bind(1, caller.tenantId);
    while (stages.step())
        options.stages.append({stages.text(0), stages.text(1), stages.text(2), stages.text(3)});

    auto categories = db.prepare("SELECT key, label, color FROM categories WHERE tenant_id = ? ORDER BY position");
    categories.bind(1, caller.tenantId);
    while (categories.step())
        options.categories.append({categories.text(0), categories.text(1), categories.text(2)});

    auto templates = db.prepare("SELECT id, name, subject FROM email_templates WHERE tenant_id = ? ORDER BY position, id");
    templates.bind(1, caller.tenantId);
    while (templates.step())
        options.emailTemplates.append({templates.integer(0), templates.text(1), templates.text(2)});

    for (const auto &package : catalogue) {
        options.packages.append({.id = package.id,
                                 .name = package.name,
                                 .description = package.description,
                                 .unitPriceCents = package.priceCents,
                                 .unit = package.unit});
    }

    auto contacts = db.prepare("SELECT id, name FROM contacts WHERE tenant_id = ? ORDER BY name COLLATE NOCASE, id");
    contacts.bind(1, caller.tenantId);
    while (contacts.step())
        options.contacts.append({{.id = contacts.integer(0), .name = contacts.text(1)}});

    auto candidates = db.prepare("SELECT p.id, p.title, c.name FROM projects p LEFT JOIN contacts c ON c.id = p.contact_id "
                                 "WHERE p.tenant_id = ? AND p.id <> ? ORDER BY p.updated_at DESC, p.id DESC");
    candidates.bind(1, caller.tenantId).bind(2, projectId);
    while (candidates.step())
        options.mergeCandidates.append({candidates.integer(0), candidates.text(1), candidates.optionalText(2)});
    return options;
}

Reply get(Database &db, const Caller &caller, const ProjectsGet::Input::Body::JsonPayload &params)
{
    const auto settings = workspaceSettings(db, caller.tenantId);
    const QList<Schemas::ServicePackage> catalogue = settings ? settings->packages : QList<Schemas::ServicePackage>();

    Reply reply;
    Result &result = reply.result;
    result.project = projectRecord(db, caller, params.id);
    result.project.package = catalogueEntry(catalogue, result.project.packageId);
    addPeopleAndPackages(db, result.project);
    result.project.notes = notesOf(db, "project_id", params.id);
    result.project.documents = projectDocuments(db, params.id);
    addAppointmentsAndTasks(db, result.project);
    result.dateConflicts = dateConflicts(db, caller, result.project);
    result.messages = projectMessages(db, params.id);
    result.files = projectFiles(db, params.id);
    result.invoices = projectInvoices(db, params.id);
    result.activity = projectActivity(db, params.id);
    result.tabOrder = tabOrder(db, caller);
    result.fieldDefinitions = fieldDefinitions(db, caller.tenantId, "project");
    // The stand-in serves the client-facing pages itself (signing, the PDFs), so it names its own address.
    result.publicUrl = publicAddress();
    result.options = choiceLists(db, caller, params.id, catalogue);
    return reply;
}

} // namespace

void addProjectPageHandler(RpcRegistry &registry)
{
    registry.add(QStringLiteral("projects.get"), &get);
}

} // namespace KeldoraServer
