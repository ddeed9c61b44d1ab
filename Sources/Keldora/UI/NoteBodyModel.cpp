/*
 * Holds one note's stored text, the text editing began from, and an optional draft and error, and
 * derives the notice, the button title and the right to save from them. `edit` opens a draft,
 * `setDraft` follows the typing, and `cancel` or a successful `save` drops it. A save claims a
 * trigger named after the note id, then updates the note, or creates a new one if it was marked as
 * gone. `saveWithoutModel` takes the same path from copied values alone.
 */
#include "UI/NoteBodyModel.h"

#include "UI/Alerts.h"
#include "UI/Perform.h"

#include "KeldoraAPI/APIProtocol.h"
#include "KeldoraAPI/Operations/Notes.h"
#include "KeldoraKit/FailureText.h"

#include <QPointer>

namespace Keldora::UI {

namespace {

Trigger noteSaveTrigger(qint64 id)
{
    // The id is part of the key, so note 42 gives "notes.update:42" and its save does not hold up
    // that of note 43.
    return Trigger(QStringLiteral("notes.update:%1").arg(id));
}

QCoro::Task<> sendUpdate(APIProtocol &api, qint64 id, QString text)
{
    auto updating = api.notesUpdate(Operations::NotesUpdate::Input::Body{{.id = id, .body = std::move(text)}});
    const auto output = co_await std::move(updating);
    // Anything but the success output is a failure.
    static_cast<void>(output.ok());
}

QCoro::Task<> sendNew(APIProtocol &api, NoteOwner owner, QString text)
{
    auto creating = api.notesCreate(Operations::NotesCreate::Input::Body{
        {.body = std::move(text), .projectId = owner.projectId, .contactId = owner.contactId}});
    const auto output = co_await std::move(creating);
    static_cast<void>(output.ok());
}

// Not a coroutine itself: `saving` is read before this returns, and the tasks get their own copies
// of id, owner and text. A temporary may therefore be passed, as `save` does.
QCoro::Task<> send(const NoteBodyModel::Saving &saving, QString text)
{
    return saving.gone ? sendNew(*saving.api, *saving.gone, std::move(text))
                       : sendUpdate(*saving.api, saving.id, std::move(text));
}

} // namespace

NoteBodyModel::NoteBodyModel(APIProtocol &api, qint64 id, QString body, QObject *parent)
    : QObject(parent)
    , m_api(api)
    , m_id(id)
    , m_body(std::move(body))
{
}

void NoteBodyModel::setBody(QString body)
{
    if (body == m_body)
        return;
    m_body = std::move(body);
    emit changed();
}

std::optional<QString> NoteBodyModel::notice() const
{
    if (!m_draft)
        return std::nullopt;
    if (m_gone)
        return QStringLiteral("Diese Notiz wurde inzwischen anderswo gelöscht. Dein Text bleibt hier; „Speichern“ legt "
                              "ihn als neue Notiz an.");
    if (overwritesNewerText())
        return QStringLiteral("Diese Notiz wurde inzwischen anderswo geändert: „%1“. „Speichern“ ersetzt diesen Text "
                              "durch deinen.")
            .arg(m_body);
    return std::nullopt;
}

bool NoteBodyModel::overwritesNewerText() const
{
    // Compares the stored text with the one editing began from, not with the draft. Begun at "A"
    // with "B" loaded since, this is true; once "A" is loaded again, it is false.
    return m_draft && !m_gone && m_body != m_base;
}

void NoteBodyModel::setGone(NoteOwner owner)
{
    // Each reload may mark the note again; the first owner stays and `changed` is sent once.
    if (m_gone)
        return;
    m_gone = owner;
    emit changed();
}

bool NoteBodyModel::isBusy() const
{
    return noteSaveTrigger(m_id).runsNow();
}

bool NoteBodyModel::canSave() const
{
    return m_draft && !isBusy() && !m_draft->trimmed().isEmpty();
}

QString NoteBodyModel::saveTitle() const
{
    return isBusy() ? QStringLiteral("Speichert …") : QStringLiteral("Speichern");
}

void NoteBodyModel::edit()
{
    m_base = m_body;
    m_draft = m_body;
    m_error.reset();
    emit changed();
}

void NoteBodyModel::setDraft(QString text)
{
    // Equal text ends the round trip from editor to model and back when `render` fills the editor.
    // Without a draft, late text is ignored, so it cannot reopen the editor.
    if (!m_draft || *m_draft == text)
        return;
    m_draft = std::move(text);
    emit changed();
}

void NoteBodyModel::cancel()
{
    m_draft.reset();
    m_error.reset();
    emit changed();
}

QCoro::Task<> NoteBodyModel::save(QString text)
{
    if (text.trimmed().isEmpty() || noteSaveTrigger(m_id).running())
        co_return;
    // Kept in an optional so that it can be given up before the last `changed`, when views ask
    // again whether a save runs.
    std::optional<RunningWrite> claim(std::in_place, noteSaveTrigger(m_id));
    emit changed();
    // The model may be deleted while the request runs. The text and the claim live in the
    // coroutine, and `self` is checked before any member is used again.
    const QPointer<NoteBodyModel> self(this);
    std::optional<QString> failure;
    try {
        auto sending = send(saving(), text);
        co_await std::move(sending);
    } catch (...) {
        failure = KeldoraKit::errorMessage(std::current_exception());
    }
    claim.reset();
    if (!self) {
        // The page that showed the note went while the save ran: no model tells of its failure.
        if (failure)
            Alerts::refuse(*failure);
        co_return;
    }
    if (failure) {
        m_error = std::move(failure);
    } else {
        m_draft.reset();
        m_error.reset();
    }
    emit changed();
}

QCoro::Task<> NoteBodyModel::saveWithoutModel(Saving saving, QString text)
{
    if (text.trimmed().isEmpty() || noteSaveTrigger(saving.id).running())
        co_return;
    std::optional<RunningWrite> claim(std::in_place, noteSaveTrigger(saving.id));
    try {
        auto sending = send(saving, std::move(text));
        co_await std::move(sending);
    } catch (...) {
        Alerts::refuse(KeldoraKit::errorMessage(std::current_exception()));
    }
}

} // namespace Keldora::UI
