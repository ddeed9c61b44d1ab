#pragma once

#include "Screens/Calendar/AppointmentDraft.h"
#include "Sheets/EditSheets/TaskDraft.h"

#include <QString>

#include <variant>

class QDialog;
class QWidget;

namespace KeldoraAPI {
class JSONValue;
}

namespace Keldora {

class NavigationContext;
struct ProjectPage;

// The one sheet a project's page shows at a time besides the composer: which one, with what it is
// opened for. Its identity tells sheets apart: opening the sheet shown already keeps it.
struct ProjectSheet {
    enum class Kind {
        edit,
        note,
        task,
        editTask, // `task`
        checklist,
        participant,
        merge,
        logInbound,
        customFields,
        tabOrder,
        sign, // a document's countersignature; `subject` is the document's id
        draft, // a prepared mail; `subject` is the message's id
        appointment, // `appointment`
        invoice, // a new offer ("angebot") or invoice ("rechnung"): `text`
        ai, // "summarize" or "next_steps" in `text`, the sheet's title in `title`
    };

    Kind kind;
    qint64 subject = 0; // the document or message
    QString text;
    QString title;
    AppointmentDraft appointment;
    TaskEditDraft task;

    static ProjectSheet of(Kind kind) { return {kind}; }
    static ProjectSheet editingTask(TaskEditDraft task);
    static ProjectSheet signing(qint64 documentId) { return {Kind::sign, documentId}; }
    static ProjectSheet reviewing(qint64 messageId) { return {Kind::draft, messageId}; }
    static ProjectSheet appointmentSheet(AppointmentDraft draft);
    static ProjectSheet newReceipt(QString type) { return {Kind::invoice, 0, std::move(type)}; }
    static ProjectSheet assistant(QString action, QString title)
    {
        return {Kind::ai, 0, std::move(action), std::move(title)};
    }

    // "edit", "task42", "appt<uuid>", "invnew-7-3-angebot", "aisummarize" ...
    QString id(const ProjectPage &page) const;
};

// What the assistant is asked for "summarize" ({action, target "project", id}) or any other action
// ({action "next_steps", projectId}).
KeldoraAPI::JSONValue assistantRequest(const QString &action, qint64 projectId);

// The sheet's dialog over `parent`, filled from the loaded page and not shown yet (the page presents
// it).
QDialog *sheetView(const ProjectSheet &sheet, NavigationContext &model, const ProjectPage &page, QWidget *parent);

} // namespace Keldora
