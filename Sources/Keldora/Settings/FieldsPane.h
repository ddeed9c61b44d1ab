#pragma once

#include <QPointer>
#include <QWidget>

class QComboBox;
class QLineEdit;
class QPushButton;

namespace Keldora {

class SessionContext;

// What the form for a new custom field holds.
struct NewFieldForm {
    QString entity = QStringLiteral("project");
    QString label;
    QString type = QStringLiteral("text");
    QString options;

    // A label besides spaces and tabs.
    bool canCreate() const;
};

// "Eigene Felder": the custom fields of projects and contacts with their placeholders, deleting
// them, and the form for a new one. The form keeps what was typed until the server has accepted the
// field; a refusal shows its reason and keeps it.
class FieldsPane : public QWidget {
    Q_OBJECT

public:
    explicit FieldsPane(SessionContext &model, QWidget *parent = nullptr);

    QWidget *loader() const { return m_loader; }
    const NewFieldForm &newField() const { return m_form; }
    void setNewField(NewFieldForm form);
    // Sends the new field when it can be created and no creation runs.
    void create();

Q_SIGNALS:
    void formChanged();

private:
    QWidget *formSection(QWidget *parent);

    SessionContext &m_model;
    QWidget *m_loader;
    NewFieldForm m_form;
};

} // namespace Keldora
