#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QScrollArea;

namespace Keldora {

class SessionContext;
class FlowCanvas;
class WorkflowEditorModel;
struct WorkflowDraft;
struct WorkflowOptions;

// One automation as a flow: the name above, the canvas and the side panel (the selected node's form
// and the palette of steps) in the middle, cancel and save below. A successful save makes every
// screen reload and closes the sheet; a failed one shows the server's message in red and stays.
class WorkflowEditorSheet : public QDialog {
    Q_OBJECT
public:
    WorkflowEditorSheet(SessionContext &model, WorkflowDraft draft, WorkflowOptions options, QWidget *parent = nullptr);

    WorkflowEditorModel &editor() const { return *m_editor; }
    FlowCanvas *canvas() const { return m_canvas; }
    QPushButton *saveButton() const { return m_save; }
    QLabel *errorLabel() const { return m_error; }

private:
    void buildPanel();
    void showSaving();

    WorkflowEditorModel *m_editor;
    FlowCanvas *m_canvas;
    QWidget *m_panel;
    QWidget *m_panelRows = nullptr;
    QLabel *m_error;
    QPushButton *m_save;
};

// Opens the editor window-modally over `parent`; it is deleted once closed.
WorkflowEditorSheet *openWorkflowEditor(SessionContext &model, WorkflowDraft draft, WorkflowOptions options,
                                        QWidget *parent);

} // namespace Keldora
