#pragma once

#include "Screens/Templates/TemplateDraft.h"

#include <QCoroTask>
#include <QDialog>
#include <QPointer>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QStackedWidget;
class QToolButton;

namespace Keldora {
class SessionContext;
}

namespace Keldora::UI {
class RichTextField;
}

namespace Keldora::Templates {

class DocumentBuilder;
class VariableMenu;

// The editor of one template: its title, the details (key, kind, subject), "Löschen" for a stored
// one, "Speichern" (Ctrl+S) and the close button (Escape, which asks before discarding edits).
// A document ("dokument") is edited in the document builder, every other kind as an e-mail with a
// formatted body and the placeholder menu. A save closes the sheet once the server took it; its
// failure shows in the sheet, or in an alert when the sheet was closed meanwhile.
class TemplateEditorSheet : public QDialog {
    Q_OBJECT

public:
    TemplateEditorSheet(SessionContext &model, TemplateRaw t, std::optional<DocPresets> presets,
                        QWidget *parent = nullptr);

    const TemplateDraft &draft() const { return m_draft; }
    bool hasUnsavedEdits() const { return m_draft != m_opened; }
    // Whether the save runs now.
    bool saving() const;
    QString error() const;
    const QList<TemplateVarGroup> &vars() const { return m_vars; }

    void save();
    void deleteTemplate();
    // Closes the sheet, after asking when there are unsaved edits.
    void requestClose();

    // The parts tests drive.
    QLineEdit *titleField() const { return m_title; }
    QLineEdit *keyField() const { return m_key; }
    QLineEdit *subjectField() const { return m_subject; }
    QComboBox *kindPicker() const { return m_kind; }
    QComboBox *detailsKindPicker() const { return m_detailsKind; }
    UI::RichTextField *bodyField() const { return m_body; }
    VariableMenu *variableMenu() const { return m_variables; }
    DocumentBuilder *builder() const { return m_builder; }
    QPushButton *saveButton() const { return m_save; }
    QPushButton *deleteButton() const { return m_delete; }
    QToolButton *detailsButton() const { return m_details; }

signals:
    void varsLoaded();

protected:
    void reject() override;

private:
    QWidget *buildHeader();
    QWidget *buildEmailEditor();
    QWidget *buildDetails();
    QComboBox *kindCombo(QWidget *parent);
    void changeKind(const QString &kind);
    void showDraft();
    void showMode();
    void showError(const std::optional<QString> &error);
    void finishSave(const std::optional<QString> &error);
    QCoro::Task<> loadVars();

    QPointer<SessionContext> m_model;
    std::optional<DocPresets> m_presets;
    TemplateDraft m_draft;
    TemplateDraft m_opened;
    QList<TemplateVarGroup> m_vars;
    bool m_showing = false;

    QLineEdit *m_title = nullptr;
    QToolButton *m_details = nullptr;
    QPushButton *m_delete = nullptr;
    QPushButton *m_save = nullptr;
    QLabel *m_error = nullptr;
    QStackedWidget *m_modes = nullptr;
    QLineEdit *m_key = nullptr;
    QLineEdit *m_subject = nullptr;
    QComboBox *m_kind = nullptr;
    UI::RichTextField *m_body = nullptr;
    VariableMenu *m_variables = nullptr;
    DocumentBuilder *m_builder = nullptr;
    QWidget *m_detailsPanel = nullptr;
    QLineEdit *m_detailsKey = nullptr;
    QLineEdit *m_detailsSubject = nullptr;
    QComboBox *m_detailsKind = nullptr;
};

// Opens the editor window-modally over `parent`, deleted once closed.
TemplateEditorSheet *openTemplateEditor(SessionContext &model, TemplateRaw t, std::optional<DocPresets> presets,
                                        QWidget *parent);

} // namespace Keldora::Templates
