#pragma once

class QWidget;

namespace Keldora {

class WorkflowEditorModel;

// The side panel's form of the trigger: the kind, and the settings of that kind.
QWidget *triggerPanel(WorkflowEditorModel &editor, QWidget *parent);

} // namespace Keldora
