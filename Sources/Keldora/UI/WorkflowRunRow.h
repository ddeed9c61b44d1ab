#pragma once

#include <QCoroTask>
#include <QString>

class Client;
class QWidget;

namespace Components::Schemas {
struct WorkflowRun;
}

namespace Keldora::UI {

class ScreenContext;

// The line under a run's name: its step and, while it waits for a time, until when, joined by " · ".
QString workflowRunCaption(const Components::Schemas::WorkflowRun &run);

// Whether a run offers "Fortsetzen": it waits, or has a time it waits for.
bool workflowRunResumable(const Components::Schemas::WorkflowRun &run);

// Asks the server to go on with a waiting run now. A refusal, {ok: false} included, is a failure with
// the server's reason.
QCoro::Task<> resumeWorkflowRun(Client &api, qint64 runId);

// One run of an automation as the contact and project pages list it: the bolt in the brand colour, the
// automation's name over its caption, and "Fortsetzen" where the run can go on; pressing it resumes the
// run through `perform`, so a failure shows in the alert and a success loads every screen again.
QWidget *workflowRunRow(ScreenContext &context, const Components::Schemas::WorkflowRun &run, QWidget *parent);

} // namespace Keldora::UI
