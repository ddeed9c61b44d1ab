/*
 * Collects the text and the pin state of a new note for the project or contact given on opening.
 * Both inputs report to readFields(), which updates the draft and the save state, and saving
 * passes the draft to saveNote() through saveThenReload().
 */
#include "NoteSheet.h"

#include "Sheets/SheetSave.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QPlainTextEdit>

namespace Keldora {

// The two ids go straight into the draft and are not touched again; readFields() writes only the
// text and the pin state.
NoteSheet::NoteSheet(UI::ScreenContext &context, std::optional<qint64> projectId, std::optional<qint64> contactId,
                     QWidget *parent)
    : SheetForm(QStringLiteral("Notiz"), QStringLiteral("Sichern"), 480, parent)
    , m_context(&context)
    , m_draft{.projectId = projectId, .contactId = contactId}
    , m_text(multiLineField(4, 12, this))
    , m_pinned(new QCheckBox(QStringLiteral("Anpinnen"), this))
{
    m_pinned->setToolTip(QStringLiteral("Angeheftete Notizen stehen oben"));
    form()->addRow(QStringLiteral("Notiz"), m_text);
    form()->addRow(QString(), m_pinned);
    connect(m_text, &QPlainTextEdit::textChanged, this, &NoteSheet::readFields);
    connect(m_pinned, &QCheckBox::toggled, this, &NoteSheet::readFields);
    setSaveAction([this] { return saveThenReload(m_context, &saveNote, m_draft); });
    // Run once by hand because no input has changed yet: the text is empty, so saving starts out
    // disabled.
    readFields();
}

void NoteSheet::readFields()
{
    m_draft.text = m_text->toPlainText();
    m_draft.pinned = m_pinned->isChecked();
    setCanSave(m_draft.canSave());
}

QDialog *openNoteSheet(UI::ScreenContext &context, std::optional<qint64> projectId, std::optional<qint64> contactId,
                       QWidget *parent)
{
    return presentSheet(new NoteSheet(context, projectId, contactId, parent));
}

} // namespace Keldora
