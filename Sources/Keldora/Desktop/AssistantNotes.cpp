/*
 * Reads the notes of projects as records and creates, renames and extends them through the API
 * client. A note is reached only through its project, so notes() loads a whole project and the
 * other readers pick from its result. Record ids join both numbers, and projectIdOf and noteIdOf
 * take them apart again before a write. Renaming and appending follow one path: current() fetches
 * the latest text, the new text is built from it, and written() stores it and reads the note back.
 */
#include "Desktop/AssistantNotes.h"

#include "ApplicationModel/AppModel.h"
#include "Desktop/EntityQueries.h"
#include "Desktop/IntentFrame.h"
#include "Desktop/RecordFetchers.h"

#include "KeldoraAPI/Client.h"
#include "KeldoraAPI/Operations/Notes.h"
#include "KeldoraAPI/Operations/Projects/ProjectsGet.h"
#include "KeldoraKit/ConnectivityStatus.h"

#include <QSet>
#include <QTextBoundaryFinder>

namespace Keldora::Desktop::AssistantNotes {
namespace {

constexpr int nameLength = 80;
constexpr int suggestedProjects = 10;

// The first `count` user-perceived characters of `text`.
QString firstCharacters(const QString &text, int count)
{
    // Counting graphemes instead of QChars keeps a cut from splitting an emoji or parting a letter
    // from its accent. For "abc" and a count of 2 the boundaries are 1 and 2, which gives "ab".
    QTextBoundaryFinder boundaries(QTextBoundaryFinder::Grapheme, text);
    qsizetype end = 0;
    for (int taken = 0; taken < count; ++taken) {
        const qsizetype next = boundaries.toNextBoundary();
        // The finder returns -1 past the end, so a text shorter than `count`, or an empty one,
        // comes back whole.
        if (next < 0)
            return text;
        end = next;
    }
    return text.first(end);
}

// The first line feed at or after `from` that ends a line: one not preceded by a carriage return,
// as a carriage return and a line feed read as one character.
qsizetype lineEnd(const QString &body, qsizetype from)
{
    // In "a\r\nb\nc" the line feed at 2 is passed over and 4 is returned.
    for (qsizetype at = body.indexOf(u'\n', from); at >= 0; at = body.indexOf(u'\n', at + 1)) {
        if (at == 0 || body.at(at - 1) != u'\r')
            return at;
    }
    return -1;
}

// The first line that is not empty and everything after the line feed that ends it.
std::pair<std::optional<QString>, std::optional<QString>> firstLineAndRest(const QString &body)
{
    qsizetype start = 0;
    // A line feed found right at `start` means an empty line. In "\n\nTitel\nText" those at 0 and
    // 1 are skipped, `start` stops at 2 and the line ends at 7, which gives "Titel" and "Text".
    // The skipped line feeds belong to neither part.
    while (start < body.size() && lineEnd(body, start) == start)
        ++start;
    if (start == body.size())
        return {std::nullopt, std::nullopt};
    const qsizetype end = lineEnd(body, start);
    if (end < 0)
        return {body.mid(start), std::nullopt};
    const QString rest = body.mid(end + 1);
    // "Titel\n" has no rest rather than an empty one, so renamedText puts no line feed after the
    // new name.
    return {body.mid(start, end - start), rest.isEmpty() ? std::nullopt : std::optional(rest)};
}

// None when the piece is no decimal number, such as "5a", or does not fit into 64 bits.
std::optional<qint64> number(const QString &piece)
{
    bool ok = false;
    const qint64 value = piece.toLongLong(&ok, 10);
    return ok ? std::optional(value) : std::nullopt;
}

// Compares in composed form, so an "ü" stored as one character equals a "u" followed by a
// combining diaeresis.
bool sameText(const QString &a, const QString &b)
{
    return a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

// Writes `body` (none: nothing), then reads the note back; the target as it came when it is gone.
QCoro::Task<NoteRecord> written(SessionContext &model, const NoteRecord &target, std::optional<QString> body)
{
    // Both numbers of `target` must exist, as they are dereferenced unchecked here and below;
    // renameNote and appendToNote test them first. The update replaces the whole text, which is
    // why `body` has to be built on what current() returned.
    if (body) {
        auto updating =
            model.api().notesUpdate(Operations::NotesUpdate::Input::Body{{.id = *target.noteId(), .body = *body}});
        (co_await std::move(updating)).ok();
    }
    for (const NoteRecord &note : co_await notes(model, *target.projectId())) {
        if (note.id == target.id)
            co_return note;
    }
    co_return target;
}

// The note as the server holds it now.
QCoro::Task<NoteRecord> current(SessionContext &model, const NoteRecord &target)
{
    // Unlike in written(), a missing note is an error here, because there is no text left to build
    // the new one on.
    for (const NoteRecord &note : co_await notes(model, *target.projectId())) {
        if (note.id == target.id)
            co_return note;
    }
    throw IntentFailure(QStringLiteral("Die Notiz wurde nicht gefunden. Vielleicht wurde sie inzwischen gelöscht."));
}

// The name and the content, each only when it is not empty, one line feed between them.
QString noteText(const QString &name, const std::optional<QString> &content)
{
    QStringList lines;
    for (const QString &line : {name, content.value_or(QString())}) {
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(u'\n');
}

// `body` with `name` in place of its first line that is not empty; the rest stays as it is.
QString renamedText(const QString &body, const QString &name)
{
    const std::optional<QString> rest = firstLineAndRest(body).second;
    return rest ? name + u'\n' + *rest : name;
}

} // namespace

QString noteName(const QString &body)
{
    // A body of nothing but line feeds has no first line and is used as the name itself.
    return firstCharacters(firstLineAndRest(body).first.value_or(body), nameLength);
}

std::optional<qint64> projectIdOf(const QString &noteId)
{
    // "12:5" gives 12 here and 5 in noteIdOf. Without a colon the only piece serves as both.
    const QStringList pieces = noteId.split(u':', Qt::SkipEmptyParts);
    return pieces.isEmpty() ? std::nullopt : number(pieces.first());
}

std::optional<qint64> noteIdOf(const QString &noteId)
{
    const QStringList pieces = noteId.split(u':', Qt::SkipEmptyParts);
    return pieces.isEmpty() ? std::nullopt : number(pieces.last());
}

std::optional<qint64> NoteRecord::projectId() const
{
    return projectIdOf(id);
}

std::optional<qint64> NoteRecord::noteId() const
{
    return noteIdOf(id);
}

RecordDisplay NoteRecord::display() const
{
    return {name, folder.name, QStringLiteral("text-x-generic")};
}

QCoro::Task<QList<NoteRecord>> notes(SessionContext &model, qint64 projectId)
{
    SessionContext *signedIn = co_await signedInModel(model);
    auto reading = signedIn->api().projectsGet(Operations::ProjectsGet::InputBody{{.id = projectId}});
    const auto output = co_await std::move(reading);
    const auto &project = output.ok().body.json().result.project;
    const NoteFolder folder{project.id, project.title};
    QList<NoteRecord> records;
    for (const auto &note : project.notes) {
        // The form that projectIdOf and noteIdOf split again; notesFor, current() and written()
        // find notes by comparing this text exactly.
        records.append({.id = QString::number(project.id) + u':' + QString::number(note.id),
                        .name = noteName(note.body),
                        .isPinned = note.pinned,
                        .creationDate = note.createdAt,
                        .folder = folder,
                        .body = note.body});
    }
    co_return records;
}

QCoro::Task<QList<NoteRecord>> notesFor(SessionContext &model, QStringList ids)
{
    // Each project is collected once, so several notes of one project cost a single request. Ids
    // without a project number are skipped.
    QList<qint64> projects;
    for (const QString &id : ids) {
        const auto project = projectIdOf(id);
        if (project && !projects.contains(*project))
            projects.append(*project);
    }
    QList<NoteRecord> result;
    for (const qint64 project : projects) {
        for (const NoteRecord &note : co_await notes(model, project)) {
            // The result follows the projects in the order first named and the server's order
            // within each, not the order of `ids`.
            if (ids.contains(note.id))
                result.append(note);
        }
    }
    co_return result;
}

QCoro::Task<QList<NoteRecord>> suggestedNotes(SessionContext &model)
{
    QList<NoteRecord> result;
    // One request after another, one for each project.
    for (const ProjectEntity &project : co_await RecordFetchers::projects(model, std::nullopt, suggestedProjects))
        result.append(co_await notes(model, project.id));
    co_return result;
}

QCoro::Task<QList<NoteRecord>> notesMatching(SessionContext &model, QString text)
{
    auto candidates = co_await suggestedNotes(model);
    // Only the notes of the suggested projects are searched. A hit in the project's title keeps
    // all of its notes, whatever their text.
    candidates.removeIf([&text](const NoteRecord &note) {
        return !EntityQueries::containsText(note.body, text) && !EntityQueries::containsText(note.folder.name, text);
    });
    co_return candidates;
}

QCoro::Task<QList<NoteFolder>> foldersMatching(SessionContext &model, std::optional<QString> text)
{
    QList<NoteFolder> folders;
    for (const ProjectEntity &project :
         co_await RecordFetchers::projects(model, std::move(text), EntityQueries::suggestionCount))
        folders.append({project.id, project.title});
    co_return folders;
}

QCoro::Task<CreatedNote> createNote(AppModel &model, std::optional<qint64> folder, QString name,
                                    std::optional<QString> content, bool isPinned)
{
    if (!folder)
        throw IntentFailure(QStringLiteral("Notizen gehören in keldora zu einem Projekt – bitte ein Projekt nennen."));
    // Kept as an AppModel, since the queue is read through connectivity() on it; the other
    // functions work with the SessionContext that signedInModel returns.
    AppModel *signedIn = &model;
    co_await signedInModel(model);
    const QString body = noteText(name, content);
    // Counted before the write, since older writes may already be waiting. Only growth shows that
    // this one was queued: 2 before and 3 after means queued, 2 and 2 means it was sent.
    const qint64 queuedBefore = signedIn->connectivity().pending();
    auto creating = signedIn->api().notesCreate(
        Operations::NotesCreate::InputBody{{.body = body, .projectId = *folder, .pinned = isPinned}});
    (co_await std::move(creating)).ok();
    if (signedIn->connectivity().pending() > queuedBefore)
        co_return CreatedNote{std::nullopt,
                              QStringLiteral("Die Notiz wird angelegt, sobald der Server wieder erreichbar ist.")};

    // The reply names no id: the newest note of the project with exactly this text is the new one.
    std::optional<NoteRecord> created;
    for (const NoteRecord &note : co_await notes(*signedIn, *folder)) {
        // An older note may have the same text. With equal texts under the ids 5 and 9, the higher
        // id wins and 9 is returned.
        if (sameText(note.body, body) && (!created || note.noteId().value_or(0) > created->noteId().value_or(0)))
            created = note;
    }
    if (!created)
        throw IntentFailure(QStringLiteral("Die Notiz wurde angelegt, konnte aber nicht geladen werden."));
    co_return CreatedNote{created, QString()};
}

QCoro::Task<NoteRecord> renameNote(SessionContext &model, NoteRecord target, std::optional<QString> name)
{
    // An id that does not yield both numbers names nothing that could be written, so the record
    // goes back unchanged and no request is made.
    if (!target.noteId() || !target.projectId())
        co_return target;
    SessionContext *signedIn = co_await signedInModel(model);
    // Without a new name nothing is written; the caller still gets the note as the server has it.
    if (!name)
        co_return co_await written(*signedIn, target, std::nullopt);
    // The text comes from `now`, as target.body may be out of date; `target` only supplies the
    // ids.
    const NoteRecord now = co_await current(*signedIn, target);
    co_return co_await written(*signedIn, target, renamedText(now.body, *name));
}

QCoro::Task<NoteRecord> appendToNote(SessionContext &model, NoteRecord target, QString content)
{
    if (!target.noteId() || !target.projectId())
        co_return target;
    SessionContext *signedIn = co_await signedInModel(model);
    const NoteRecord now = co_await current(*signedIn, target);
    const QString extended = now.body + u'\n' + content;
    co_return co_await written(*signedIn, target, extended);
}

} // namespace Keldora::Desktop::AssistantNotes
