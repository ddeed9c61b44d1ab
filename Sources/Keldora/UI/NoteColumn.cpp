/*
 * Stacks the hint, the waiting notes and the record's notes in a layout that is built once. Each
 * `showNotes` refreshes the waiting part, puts notes deleted elsewhere but still in edit ahead of
 * the loaded ones, and hands the joined list to `m_rows`. Texts travel another way, through the
 * models in `m_drafts`, which must outlive the column because its rows refer to them.
 */
#include "UI/NoteColumn.h"

#include "UI/NoteBody.h"
#include "UI/NoteBodyModel.h"
#include "UI/NoteDrafts.h"
#include "UI/PartSwap.h"
#include "UI/RebuiltRow.h"
#include "UI/RowsById.h"
#include "UI/ViewPlace.h"

#include <QVBoxLayout>

#include <utility>

namespace Keldora::UI {

namespace {

// The member of a queued note that names its record, and the record's id.
std::pair<QString, qint64> queuedOwner(const NoteOwner &owner)
{
    // A project id takes precedence; with neither id set, the result is "contactId" with 0.
    if (owner.projectId)
        return {QStringLiteral("projectId"), *owner.projectId};
    return {QStringLiteral("contactId"), owner.contactId.value_or(0)};
}

} // namespace

NoteColumn::NoteColumn(ScreenContext &context, NoteDrafts &drafts, QWidget *hint, MakeRow makeRow, QWidget *parent)
    : QWidget(parent)
    , m_context(context)
    , m_drafts(drafts)
    , m_column(new QVBoxLayout(this))
    , m_hint(hint)
    , m_waiting(noPart(this))
{
    m_column->setContentsMargins(0, 0, 0, 0);
    m_column->setSpacing(10);
    m_column->addWidget(m_hint);
    m_column->addWidget(m_waiting);
    const auto build = [this, makeRow = std::move(makeRow)](const Shown &shown, QWidget *row) -> QWidget * {
        NoteBodyModel &body = m_drafts.note(m_context, shown.note.id, shown.note.body);
        // Such a note has only its id and text filled in, so `makeRow`, which is handed a full
        // note, is passed over.
        if (!shown.loaded)
            return new NoteBody(body, row);
        return makeRow(shown.note, body, row);
    };
    m_rows = new RowsById<Shown>([](const Shown &shown) { return shown.note.id; },
                                 [build](const Shown &shown, QWidget *parent) {
                                     auto *row = new RebuiltRow<Shown>(build, shown, parent);
                                     setPlaceAnchor(*row, QStringLiteral("note:%1").arg(shown.note.id));
                                     return row;
                                 },
                                 this);
    m_column->addWidget(m_rows);
}

void NoteColumn::showNotes(const NoteOwner &owner, const QList<Note> &notes)
{
    QList<qint64> listed;
    for (const Note &note : notes)
        listed.append(note.id);
    const auto [member, id] = queuedOwner(owner);
    showWaiting(m_waitingNotes.texts(m_context, member, id, listed));
    QList<Shown> shown;
    for (const NoteBodyModel *gone : m_drafts.gone(listed, owner)) {
        const auto last = m_shown.find(gone->id());
        if (last != m_shown.end())
            shown.append(last->second);
        else
            shown.append({Note({.id = gone->id(), .body = gone->body()}), false});
    }
    for (const Note &note : notes) {
        // Called for its effect on the model: notes that differ in text alone compare equal as
        // `Shown`, so the new text would not reach the row through the list.
        m_drafts.note(m_context, note.id, note.body);
        shown.append({note});
    }
    // Cleared only after the loop above has read it. Notes marked as gone are put back in: with 7
    // deleted elsewhere but in edit and 8 loaded, both are kept, so the next reload still finds 7
    // in full.
    m_shown.clear();
    for (const Shown &each : std::as_const(shown))
        m_shown.emplace(each.note.id, each);
    m_hint->setVisible(shown.isEmpty() && m_waitingTexts.isEmpty());
    m_rows->showValue(shown);
}

void NoteColumn::showWaiting(const QStringList &texts)
{
    // An unchanged queue keeps its widgets. The first empty list also ends here, leaving the
    // placeholder from the constructor in place.
    if (texts == m_waitingTexts)
        return;
    m_waitingTexts = texts;
    auto *waiting = new QWidget(this);
    auto *column = new QVBoxLayout(waiting);
    column->setContentsMargins(0, 0, 0, 0);
    for (const QString &text : texts)
        column->addWidget(waitingNoteRow(text, waiting));
    waiting->setVisible(!texts.isEmpty());
    swapPart(*m_column, m_waiting, waiting);
}

} // namespace Keldora::UI
