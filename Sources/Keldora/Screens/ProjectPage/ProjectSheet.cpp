#include "ProjectSheet.h"

#include "ApplicationModel/NavigationContext.h"
#include "Screens/Assistant/AIResultSheet.h"
#include "Screens/Calendar/AppointmentEditor.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "Screens/ProjectPage/ProjectTabs.h"
#include "Sheets/EditSheets/AddParticipantSheet.h"
#include "Sheets/EditSheets/ChecklistApplySheet.h"
#include "Sheets/EditSheets/LogInboundSheet.h"
#include "Sheets/EditSheets/MergeSheet.h"
#include "Sheets/EditSheets/NoteSheet.h"
#include "Sheets/EditSheets/ProjectFormSheet.h"
#include "Sheets/EditSheets/TaskSheet.h"
#include "Sheets/InvoiceEditor/InvoiceEditorSheet.h"
#include "Sheets/MoreSheets/CustomFieldsSheet.h"
#include "Sheets/MoreSheets/TabOrderSheet.h"
#include "Sheets/SignAndDraftSheets/DraftSheet.h"
#include "Sheets/SignAndDraftSheets/ProviderSignSheet.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

namespace Keldora {

namespace {

// The project's master data as loaded. Editing changes neither its package nor its inquiry text, so
// the draft has none of either.
ProjectDraft editDraft(const ProjectPage &page)
{
    const auto &project = page.project;
    ProjectDraft draft;
    draft.projectId = project.id;
    draft.contact = ContactChoice{project.contact.id, project.contact.name};
    draft.title = project.title;
    draft.category = project.category;
    draft.hasDate = project.eventDate.has_value();
    draft.eventDate = project.eventDate.value_or(QDateTime::currentDateTime());
    draft.location = project.location.value_or(QString());
    return draft;
}

QList<MergeCandidate> mergeCandidates(const ProjectPage &page)
{
    QList<MergeCandidate> candidates;
    for (const auto &candidate : page.options.mergeCandidates)
        candidates.append({candidate.id, candidate.title, candidate.contactName});
    return candidates;
}

CustomFieldsDraft customFieldsDraft(const ProjectPage &page)
{
    const auto &stored = page.project.customFields;
    return CustomFieldsDraft::make(CustomFieldsDraft::Target::project, page.project.id,
                                   customFields(page.fieldDefinitions),
                                   stored ? stored->additionalProperties : QMap<QString, KeldoraAPI::JSONValue>());
}

QMap<QString, QString> tabLabels()
{
    QMap<QString, QString> labels;
    for (const ProjectTabs::Label &tab : ProjectTabs::labels())
        labels.insert(tab.key, tab.label);
    return labels;
}

} // namespace

ProjectSheet ProjectSheet::appointmentSheet(AppointmentDraft draft)
{
    ProjectSheet sheet{Kind::appointment};
    sheet.appointment = std::move(draft);
    return sheet;
}

ProjectSheet ProjectSheet::editingTask(TaskEditDraft task)
{
    ProjectSheet sheet{Kind::editTask};
    sheet.task = std::move(task);
    return sheet;
}

QString ProjectSheet::id(const ProjectPage &page) const
{
    const QString number = QString::number(subject);
    switch (kind) {
    case Kind::edit: return QStringLiteral("edit");
    case Kind::note: return QStringLiteral("note");
    case Kind::task: return QStringLiteral("task");
    case Kind::editTask: return QStringLiteral("task") + QString::number(task.id);
    case Kind::checklist: return QStringLiteral("checklist");
    case Kind::participant: return QStringLiteral("participant");
    case Kind::merge: return QStringLiteral("merge");
    case Kind::logInbound: return QStringLiteral("log");
    case Kind::customFields: return QStringLiteral("fields");
    case Kind::tabOrder: return QStringLiteral("tabs");
    case Kind::sign: return QStringLiteral("sign") + number;
    case Kind::draft: return QStringLiteral("draft") + number;
    case Kind::appointment: return QStringLiteral("appt") + appointment.id.toString(QUuid::WithoutBraces);
    case Kind::invoice:
        return QStringLiteral("invnew-%1-%2-%3").arg(page.project.id).arg(page.project.contactId).arg(text);
    case Kind::ai: return QStringLiteral("ai") + text;
    }
    return QString();
}

KeldoraAPI::JSONValue assistantRequest(const QString &action, qint64 projectId)
{
    using KeldoraAPI::JSONValue;
    if (action == QLatin1String("summarize"))
        return summaryRequest(QStringLiteral("project"), projectId);
    return JSONValue::object({{QStringLiteral("action"), JSONValue::string(QStringLiteral("next_steps"))},
                              {QStringLiteral("projectId"), JSONValue::number(double(projectId))}});
}

QDialog *sheetView(const ProjectSheet &sheet, NavigationContext &model, const ProjectPage &page, QWidget *parent)
{
    using Kind = ProjectSheet::Kind;
    const auto &project = page.project;
    switch (sheet.kind) {
    case Kind::edit: return new ProjectFormSheet(model, editDraft(page), parent);
    case Kind::note: return new NoteSheet(model, project.id, std::nullopt, parent);
    case Kind::task: return new TaskSheet(model, TaskDraft::make(project.id, std::nullopt, {}), parent);
    case Kind::editTask: return new TaskSheet(model, TaskDraft::make(project.id, sheet.task, {}), parent);
    case Kind::checklist: return new ChecklistApplySheet(model, project.id, project.eventDate, parent);
    case Kind::participant: return new AddParticipantSheet(model, project.id, parent);
    case Kind::merge: return new MergeSheet(model, project.id, project.title, mergeCandidates(page), parent);
    case Kind::logInbound: return new LogInboundSheet(model, project.id, parent);
    case Kind::customFields: return new CustomFieldsSheet(model, customFieldsDraft(page), parent);
    case Kind::tabOrder: return new TabOrderSheet(model, ProjectTabs::order(page.tabOrder), tabLabels(), parent);
    case Kind::sign: return new ProviderSignSheet(model, sheet.subject, parent);
    case Kind::draft: return new DraftSheet(model, sheet.subject, parent);
    case Kind::appointment: return new AppointmentEditor(model, sheet.appointment, parent);
    case Kind::invoice:
        return new InvoiceEditorSheet(
            model, InvoiceEditorRequest::newDocument(sheet.text, project.id, project.contactId), parent);
    case Kind::ai: return new AIResultSheet(model, sheet.title, assistantRequest(sheet.text, project.id), parent);
    }
    return nullptr;
}

} // namespace Keldora
