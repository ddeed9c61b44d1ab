#pragma once

#include "KeldoraAPI/Schemas/WorkflowRun.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

namespace KeldoraServer {

class Database;

// Something that happened to a project and may start the workspace's active automations of its
// trigger: "status_geaendert", "anfrage_erstellt" (an inquiry came in through a web form),
// "projekt_erstellt" (by hand), "buchung_erstellt", "aufgabe_erledigt", "rechnung_bezahlt" (in full),
// "dokument_signiert" (by the client), "termin_abgesagt", "tag_hinzugefuegt" (to the project's
// contact), "custom_feld_geaendert", "fragebogen_beantwortet", "tage_vor_termin" (a date was reached).
// Steps of automations start none, so that no automation starts itself again.
struct WorkflowEvent {
    QString trigger;
    qint64 projectId = 0;
    // What the occasion concerns, as a trigger's setting may name it: the stage entered, the booking
    // type's slug, the signed document's type, the tags added, the keys of the custom fields changed.
    QStringList details;
    QString origin; // what started the runs, so that one occasion starts an automation once
};

// Starts a run of every matching active automation and carries each as far as it goes at once.
void startWorkflows(Database &db, qint64 tenantId, const WorkflowEvent &event);

// Starts a run of one automation of the workspace for one of its projects now, whatever its trigger,
// and carries it as far as it goes at once. The ids must belong to the workspace.
void startWorkflow(Database &db, qint64 tenantId, qint64 workflowId, qint64 projectId);

// Goes on with the workspace's runs whose wait is over and starts the automations whose date has come.
// The server's clock runs it (DueWorkJob); it writes only when something is due.
void runDueWorkflows(Database &db, qint64 tenantId);

// Continues a waiting run of the workspace at once; the reason why it cannot, or nothing. Throws
// not_found for a run of another workspace.
std::optional<QString> resumeRun(Database &db, qint64 tenantId, qint64 runId);

// The runs concerning a project (`owner` "project_id") or a contact ("contact_id"), newest first.
QList<Components::Schemas::WorkflowRun> workflowRuns(Database &db, const char *owner, qint64 id);

} // namespace KeldoraServer
