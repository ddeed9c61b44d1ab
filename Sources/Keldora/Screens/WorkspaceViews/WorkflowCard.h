#pragma once

#include <QtGlobal>

#include <functional>

class QWidget;

namespace Components::Schemas {
struct Workflow;
}

namespace Keldora {

class SessionContext;
struct WorkflowNames;
namespace UI {
class Trigger;
}

// The card of one automation: its name and trigger in words, its steps as chips, and for owners and
// admins the switch, "Bearbeiten" and "Löschen". Every change goes to the server; the reload that
// follows brings the new state.
QWidget *workflowCard(SessionContext &model, const Components::Schemas::Workflow &workflow, bool canEdit,
                      const WorkflowNames &names, std::function<void()> edit, QWidget *parent);

// Switches the automation on or off on the server; {ok: false} is a failure with the server's reason.
void toggleWorkflow(SessionContext &model, const UI::Trigger &trigger, qint64 id);

} // namespace Keldora
