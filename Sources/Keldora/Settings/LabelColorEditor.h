#pragma once

#include "Sheets/SheetForm.h"

#include <QColor>
#include <QUuid>

#include <optional>

class Client;
class QComboBox;
class QLineEdit;
class QPushButton;

namespace Keldora {

class SessionContext;

// One pipeline stage or project category as its editor holds it.
struct LabelColorDraft {
    QUuid uid = QUuid::createUuid();
    std::optional<qint64> id; // none: a new one
    QString label;
    QColor color;
    std::optional<QString> kind; // a stage's status category
    bool isStage = false;

    // A name besides blanks (spaces, tabs, no-break spaces; not line breaks).
    bool canSave() const;
};

// Creates or renames the stage or category on the server, then reads the workspace metadata again.
QCoro::Task<> saveLabelColor(SessionContext &model, LabelColorDraft draft);

// The name, the colour and, for a stage, its status category. "Sichern" keeps the sheet open until
// the server has accepted the record; a refusal shows its reason and keeps every input.
class LabelColorEditor : public SheetForm {
    Q_OBJECT

public:
    LabelColorEditor(SessionContext &model, LabelColorDraft draft, QWidget *parent = nullptr);

    const LabelColorDraft &draft() const { return m_draft; }
    QLineEdit *nameField() const { return m_name; }
    QPushButton *colorButton() const { return m_colorButton; }
    // The status picker of a stage; none for a category.
    QComboBox *kindPicker() const { return m_kind; }
    void setColor(const QColor &color);

private:
    void showColor();

    QPointer<SessionContext> m_model;
    LabelColorDraft m_draft;
    QLineEdit *m_name;
    QPushButton *m_colorButton;
    QComboBox *m_kind = nullptr;
};

QDialog *openLabelColorEditor(SessionContext &model, LabelColorDraft draft, QWidget *parent);

} // namespace Keldora
