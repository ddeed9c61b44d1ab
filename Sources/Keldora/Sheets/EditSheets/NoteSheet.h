#pragma once

#include "Sheets/EditSheets/NoteDraft.h"
#include "Sheets/SheetForm.h"

#include <QPointer>

class QCheckBox;
class QPlainTextEdit;

namespace Keldora {

namespace UI {
class ScreenContext;
}

// Adds a note, pinned or not, to a project or a contact.
class NoteSheet : public SheetForm {
    Q_OBJECT

public:
    NoteSheet(UI::ScreenContext &context, std::optional<qint64> projectId, std::optional<qint64> contactId,
              QWidget *parent = nullptr);

    const NoteDraft &draft() const { return m_draft; }
    QPlainTextEdit *textField() const { return m_text; }
    QCheckBox *pinToggle() const { return m_pinned; }

private:
    void readFields();

    QPointer<UI::ScreenContext> m_context;
    NoteDraft m_draft;
    QPlainTextEdit *m_text;
    QCheckBox *m_pinned;
};

// The note sheet of a project or a contact, opened over `parent`.
QDialog *openNoteSheet(UI::ScreenContext &context, std::optional<qint64> projectId, std::optional<qint64> contactId,
                       QWidget *parent);

} // namespace Keldora
