/*
 * Owns one model per note id, handing out references that hold until `gone` erases the entry.
 */
#include "UI/NoteDrafts.h"

#include "UI/NoteBodyModel.h"
#include "UI/ScreenContext.h"

#include "KeldoraAPI/Client.h"

namespace Keldora::UI {

// Defined here because destroying the map's unique pointers needs the complete `NoteBodyModel`,
// which the header only declares.
NoteDrafts::NoteDrafts() = default;
NoteDrafts::~NoteDrafts() = default;

NoteBodyModel &NoteDrafts::note(ScreenContext &context, qint64 id, const QString &body)
{
    // A new id inserts a null pointer, which the branch below fills.
    std::unique_ptr<NoteBodyModel> &note = m_notes[id];
    if (!note) {
        note = std::make_unique<NoteBodyModel>(context.api(), id, body);
    } else {
        note->setBody(body);
    }
    return *note;
}

QList<NoteBodyModel *> NoteDrafts::gone(const QList<qint64> &listed, const NoteOwner &owner)
{
    QList<NoteBodyModel *> gone;
    // Each branch advances by itself, since `erase` already returns the next entry.
    for (auto entry = m_notes.begin(); entry != m_notes.end();) {
        NoteBodyModel &note = *entry->second;
        if (listed.contains(entry->first)) {
            ++entry;
        } else if (note.isEditing() || note.isBusy()) {
            note.setGone(owner);
            gone.append(&note);
            ++entry;
        } else {
            entry = m_notes.erase(entry);
        }
    }
    return gone;
}

} // namespace Keldora::UI
