#pragma once

#include <QList>
#include <QString>

#include <map>
#include <memory>

namespace Keldora::UI {

class NoteBodyModel;
class ScreenContext;
struct NoteOwner;

// The notes of one page edited in place, by note id. A note's model lives as long as the page, not
// as long as the content a reload builds anew, so that a note being edited keeps what was typed and
// the rebuilt note opens its editor with it again.
class NoteDrafts {
public:
    NoteDrafts();
    ~NoteDrafts();
    NoteDrafts(const NoteDrafts &) = delete;
    NoteDrafts &operator=(const NoteDrafts &) = delete;

    // The model of note `id`, made the first time; `body` is the note's text as just loaded. A save
    // goes through `context`'s client.
    NoteBodyModel &note(ScreenContext &context, qint64 id, const QString &body);
    // The notes being edited that the loaded list no longer holds, as `listed` names it: another
    // client deleted them. Each keeps its draft, marked as gone, and its save makes a new note for
    // `owner`; a note neither listed nor edited any more is forgotten.
    QList<NoteBodyModel *> gone(const QList<qint64> &listed, const NoteOwner &owner);

private:
    std::map<qint64, std::unique_ptr<NoteBodyModel>> m_notes;
};

} // namespace Keldora::UI
