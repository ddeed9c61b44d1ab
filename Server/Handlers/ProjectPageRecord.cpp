#include "ProjectPageParts.h"

#include "Database.h"
#include "Caller.h"
#include "Handlers/CalendarRecords.h"
#include "Handlers/ContactRecord.h"
#include "Handlers/ProjectRecord.h"
#include "Handlers/Rows.h"

namespace KeldoraServer::ProjectPageParts {

namespace Schemas = Components::Schemas;

Result::ProjectPayload projectRecord(Database &db, const Caller &caller, qint64 id)
{
    auto row =
        db.prepare((QByteArray("SELECT ") + projectSummaryColumns
                    + ", p.package_id, p.inquiry_text, p.lost_reason, p.lost_reason_note, p.followup_count, "
                      "p.last_client_reply_at, p.custom_fields, "
                    + contactColumns
                    + " FROM projects p JOIN contacts c ON c.id = p.contact_id WHERE p.id = ? AND p.tenant_id = ?")
                       .constData());
    row.bind(1, id).bind(2, caller.tenantId);
    if (!row.step())
        throw projectNotFound(id);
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

void addAppointmentsAndTasks(Database &db, Result::ProjectPayload &project)
{
    auto appointments = db.prepare((QByteArray("SELECT ") + appointmentColumns
                                    + " FROM appointments a WHERE a.project_id = ? ORDER BY a.starts_at, a.id")
                                       .constData());
    appointments.bind(1, project.id);
    while (appointments.step())
        readAppointment(appointments, project.appointments.emplace_back());

    // The most urgent on top; a task ticked done stays where it was.
    auto tasks = db.prepare((QByteArray("SELECT ") + taskColumns
                             + " FROM tasks t WHERE t.project_id = ? ORDER BY t.due_at IS NULL, t.due_at, t.id")
                                .constData());
    tasks.bind(1, project.id);
    while (tasks.step())
        readTask(tasks, project.tasks.emplace_back());
}

} // namespace KeldoraServer::ProjectPageParts
