#include "ProjectSheet.h"

#include "App/AppModel.h"
#include "Screens/Assistant/AIResultSheet.h"
#include "Screens/Calendar/AppointmentEditor.h"
#include "Screens/ProjectPage/ProjectPage.h"
#include "UI/PendingNotice.h"

#include "KeldoraAPI/Runtime/JSONValue.h"

namespace Keldora {

ProjectSheet ProjectSheet::appointmentSheet(AppointmentDraft draft)
{
    ProjectSheet sheet{Kind::appointment};
    sheet.appointment = std::move(draft);
    return sheet;
}

QString ProjectSheet::id(const ProjectPage &page) const
{
    const QString number = QString::number(subject);
    switch (kind) {
    case Kind::edit: return QStringLiteral("edit");
    case Kind::note: return QStringLiteral("note");
    case Kind::task: return QStringLiteral("task");
    case Kind::editTask: return QStringLiteral("task") + number;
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
    const JSONValue id = JSONValue::number(double(projectId));
    if (action == QLatin1String("summarize")) {
        return JSONValue::object({{QStringLiteral("action"), JSONValue::string(QStringLiteral("summarize"))},
                                  {QStringLiteral("target"), JSONValue::string(QStringLiteral("project"))},
                                  {QStringLiteral("id"), id}});
    }
    return JSONValue::object({{QStringLiteral("action"), JSONValue::string(QStringLiteral("next_steps"))},
                              {QStringLiteral("projectId"), id}});
}

QDialog *sheetView(const ProjectSheet &sheet, AppModel &model, const ProjectPage &page, QWidget *parent)
{
    using Kind = ProjectSheet::Kind;
    const auto pending = [parent](const char *symbol, const QString &title) {
        return UI::pendingSheet(QString::fromLatin1(symbol), title, parent);
    };
    switch (sheet.kind) {
    case Kind::appointment: return new AppointmentEditor(model, sheet.appointment, parent);
    case Kind::edit: return pending("pencil", QStringLiteral("Projekt bearbeiten"));
    case Kind::note: return pending("note.text", QStringLiteral("Notiz hinzufügen"));
    case Kind::task: return pending("checklist", QStringLiteral("Neue Aufgabe"));
    case Kind::editTask: return pending("checklist", QStringLiteral("Aufgabe bearbeiten"));
    case Kind::checklist: return pending("checklist", QStringLiteral("Checkliste anwenden"));
    case Kind::participant: return pending("person.badge.plus", QStringLiteral("Person hinzufügen"));
    case Kind::merge: return pending("arrow.triangle.merge", QStringLiteral("Zusammenführen"));
    case Kind::logInbound: return pending("tray.and.arrow.down", QStringLiteral("Kundenantwort protokollieren"));
    case Kind::customFields: return pending("list.bullet", QStringLiteral("Eigene Felder"));
    case Kind::tabOrder: return pending("line.3.horizontal", QStringLiteral("Reiter anordnen"));
    case Kind::sign: return pending("signature", QStringLiteral("Gegenzeichnen"));
    case Kind::draft: return pending("doc.text", QStringLiteral("Entwurf prüfen"));
    case Kind::invoice: return pending("doc.badge.plus", QStringLiteral("Angebot / Rechnung"));
    case Kind::ai: return new AIResultSheet(model, sheet.title, assistantRequest(sheet.text, page.project.id), parent);
    }
    return nullptr;
}

} // namespace Keldora
