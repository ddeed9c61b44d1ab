#pragma once

#include "Desktop/RecordEntities.h"

#include <QCoroTask>
#include <QList>

#include <optional>

namespace Keldora {
class AppModel;
class SessionContext;
} // namespace Keldora

// The notes of the studio's projects for the desktop's assistants: one folder per project, its notes
// in it, and creating, renaming (a new first line) and extending notes.
namespace Keldora::Desktop::AssistantNotes {

struct NoteFolder {
    qint64 id = 0;
    QString name;
    friend bool operator==(const NoteFolder &, const NoteFolder &) = default;
};

// One note; `id` is the project's id, a colon and the note's id ("12:5").
struct NoteRecord {
    QString id;
    // The first line that is not empty, at most 80 characters as a reader counts them.
    QString name;
    bool isPinned = false;
    QDateTime creationDate;
    NoteFolder folder;
    // The note's text exactly as the server holds it.
    QString body;

    std::optional<qint64> projectId() const;
    std::optional<qint64> noteId() const;
    RecordDisplay display() const;
};

// The outcome of creating a note: the note read back, or the note that the write waits in the offline
// queue until the server can be reached.
struct CreatedNote {
    std::optional<NoteRecord> note;
    QString queuedMessage;
};

// The name of a note with `body`.
QString noteName(const QString &body);
// The first and the last colon-separated piece of a note id as numbers.
std::optional<qint64> projectIdOf(const QString &noteId);
std::optional<qint64> noteIdOf(const QString &noteId);

QCoro::Task<QList<NoteRecord>> notes(SessionContext &model, qint64 projectId);
QCoro::Task<QList<NoteRecord>> notesFor(SessionContext &model, QStringList ids);
QCoro::Task<QList<NoteRecord>> notesMatching(SessionContext &model, QString text);
QCoro::Task<QList<NoteRecord>> suggestedNotes(SessionContext &model);
QCoro::Task<QList<NoteFolder>> foldersMatching(SessionContext &model, std::optional<QString> text);

// A note in the project `folder`: `name` as its first line, `content` after it.
QCoro::Task<CreatedNote> createNote(AppModel &model, std::optional<qint64> folder, QString name,
                                    std::optional<QString> content, bool isPinned);
// Replaces the note's first line; the rest stays. The note is read again before it is written, so
// that what changed meanwhile is kept.
QCoro::Task<NoteRecord> renameNote(SessionContext &model, NoteRecord target, std::optional<QString> name);
// Adds a line at the end of the note, read again before it is written.
QCoro::Task<NoteRecord> appendToNote(SessionContext &model, NoteRecord target, QString content);

} // namespace Keldora::Desktop::AssistantNotes
