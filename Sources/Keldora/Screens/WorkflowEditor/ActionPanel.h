#pragma once

class QWidget;

namespace Keldora {

class WorkflowEditorModel;

// The side panel's form of one step: its kind with a button that removes it, and the step's settings.
QWidget *actionPanel(WorkflowEditorModel &editor, int step, QWidget *parent);

} // namespace Keldora
