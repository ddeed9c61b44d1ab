#pragma once

#include "Sheets/MoreSheets/ChecklistDraft.h"
#include "Sheets/SheetForm.h"

#include <QPointer>

class QLineEdit;
class QVBoxLayout;

namespace Keldora {

namespace UI {
class ScreenContext;
}

// "Neue Checkliste" / "Checkliste bearbeiten": a checklist's name and its rows of task and days
// relative to the base date; rows are added at the end and removed one by one.
class ChecklistEditorSheet : public SheetForm {
    Q_OBJECT

public:
    ChecklistEditorSheet(UI::ScreenContext &context, ChecklistDraft draft, QWidget *parent = nullptr);

    const ChecklistDraft &draft() const { return m_draft; }
    QLineEdit *nameField() const { return m_name; }
    // The title and days fields of each row, in order.
    QList<std::pair<QLineEdit *, QLineEdit *>> rowFields() const;
    void addRow();
    void removeRow(int index);

private:
    void appendRowWidget(const ChecklistDraft::Row &row);
    void readFields();

    QPointer<UI::ScreenContext> m_context;
    ChecklistDraft m_draft;
    QLineEdit *m_name;
    QVBoxLayout *m_rows;
};

QDialog *openChecklistEditorSheet(UI::ScreenContext &context, ChecklistDraft draft, QWidget *parent);

} // namespace Keldora
