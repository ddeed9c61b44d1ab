#pragma once

#include "UI/QueuedNotes.h"

#include "KeldoraAPI/Schemas/Note.h"

#include <QList>
#include <QStringList>
#include <QWidget>

#include <functional>
#include <map>

class QVBoxLayout;

namespace Keldora::UI {

class NoteBodyModel;
class NoteDrafts;
class ScreenContext;
struct NoteOwner;
template <class Record>
class RowsById;

// The notes of one record on its page, built once and handed each newer list of them: first the notes
// the offline queue holds for the record, marked as waiting, then the record's notes, each row kept by
// note id and anchoring the scroll place. A row is built anew only when its note changed in more than
// its text, which it shows through the note's model in `drafts`, so that a note edited in place keeps
// its editor, caret and focus also through a newer text. A note deleted elsewhere while it is edited
// keeps its row as it was, or shows its text where the column never showed it. `hint` shows while
// there is no note.
class NoteColumn final : public QWidget {
public:
    using Note = Components::Schemas::Note;
    // The row of `note`, which draws the note's text through `body`.
    using MakeRow = std::function<QWidget *(const Note &note, NoteBodyModel &body, QWidget *parent)>;

    NoteColumn(ScreenContext &context, NoteDrafts &drafts, QWidget *hint, MakeRow makeRow, QWidget *parent = nullptr);

    // The notes of the record `owner` names, as just loaded, beside the queue as it stands now.
    void showNotes(const NoteOwner &owner, const QList<Note> &notes);

private:
    // A note as its row shows it: two notes that differ in their text alone make the same row. A note
    // that another client deleted before this column showed it is known by its id and text alone, and
    // its row is its text alone.
    struct Shown {
        Note note;
        bool loaded = true;

        friend bool operator==(const Shown &a, const Shown &b)
        {
            Note sameText = b.note;
            sameText.body = a.note.body;
            return a.loaded == b.loaded && a.note == sameText;
        }
    };

    void showWaiting(const QStringList &texts);

    ScreenContext &m_context;
    NoteDrafts &m_drafts;
    QVBoxLayout *m_column;
    QWidget *m_hint;
    QWidget *m_waiting;
    WaitingNotes m_waitingNotes;
    QStringList m_waitingTexts;
    RowsById<Shown> *m_rows;
    // The notes shown last, by id: a note deleted elsewhere while it is edited stays as it was.
    std::map<qint64, Shown> m_shown;
};

} // namespace Keldora::UI
